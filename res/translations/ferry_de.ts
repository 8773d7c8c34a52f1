<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QueueActions</name>
    <message>
        <source>&amp;Open Queue...</source>
        <translation>&amp;Warteschlange öffnen...</translation>
    </message>
    <message>
        <source>Add the addresses of a saved queue file</source>
        <translation>Die Adressen einer gespeicherten Warteschlangendatei hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Save Queue...</source>
        <translation>Warteschlange &amp;speichern...</translation>
    </message>
    <message>
        <source>Save the queue to a file</source>
        <translation>Die Warteschlange in einer Datei speichern</translation>
    </message>
    <message>
        <source>&amp;Add Address...</source>
        <translation>Adresse &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>Type an address to add to the queue</source>
        <translation>Eine Adresse eintippen und zur Warteschlange hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Add the addresses on the clipboard</source>
        <translation>Die Adressen aus der Zwischenablage hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the selected addresses</source>
        <translation>Die ausgewählten Adressen kopieren</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>A&amp;usschneiden</translation>
    </message>
    <message>
        <source>Copy the selected addresses and remove them</source>
        <translation>Die ausgewählten Adressen kopieren und entfernen</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>Ent&amp;fernen</translation>
    </message>
    <message>
        <source>Remove the selected rows, or all rows</source>
        <translation>Die ausgewählten Zeilen oder alle Zeilen entfernen</translation>
    </message>
    <message>
        <source>Co&amp;mment...</source>
        <translation>Ko&amp;mmentar...</translation>
    </message>
    <message>
        <source>Set the comment of the selected rows, or all rows</source>
        <translation>Den Kommentar der ausgewählten Zeilen oder aller Zeilen setzen</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Herunterladen</translation>
    </message>
    <message>
        <source>Download the selected rows, or all rows, now</source>
        <translation>Die ausgewählten Zeilen oder alle Zeilen jetzt herunterladen</translation>
    </message>
    <message>
        <source>Sc&amp;hedule...</source>
        <translation>&amp;Planen...</translation>
    </message>
    <message>
        <source>Start the selected rows, or all rows, at a chosen moment</source>
        <translation>Die ausgewählten Zeilen oder alle Zeilen zu einem gewählten Zeitpunkt starten</translation>
    </message>
    <message>
        <source>Change the settings</source>
        <translation>Die Einstellungen ändern</translation>
    </message>
    <message>
        <source>A&amp;bout Ferry...</source>
        <translation>&amp;Über Ferry...</translation>
    </message>
    <message>
        <source>Show what Ferry is and how to use it</source>
        <translation>Zeigen, was Ferry ist und wie man es benutzt</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Close Ferry</source>
        <translation>Ferry beenden</translation>
    </message>
    <message>
        <source>Select every row of the queue</source>
        <translation>Alle Zeilen der Warteschlange auswählen</translation>
    </message>
    <message>
        <source>Optio&amp;ns...</source>
        <translation>Einstellu&amp;ngen...</translation>
    </message>
    <message>
        <source>S&amp;elect All</source>
        <translation>Alles aus&amp;wählen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move the selected rows one place up</source>
        <translation>Die ausgewählten Zeilen eine Stelle nach oben verschieben</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Move the selected rows one place down</source>
        <translation>Die ausgewählten Zeilen eine Stelle nach unten verschieben</translation>
    </message>
    <message>
        <source>Move to &amp;Top</source>
        <translation>An den &amp;Anfang</translation>
    </message>
    <message>
        <source>Move the selected rows to the top</source>
        <translation>Die ausgewählten Zeilen an den Anfang verschieben</translation>
    </message>
    <message>
        <source>Move to &amp;Bottom</source>
        <translation>Ans &amp;Ende</translation>
    </message>
    <message>
        <source>Move the selected rows to the bottom</source>
        <translation>Die ausgewählten Zeilen ans Ende verschieben</translation>
    </message>
    <message>
        <source>Mo&amp;ve</source>
        <translation>&amp;Verschieben</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Queue</source>
        <translation>&amp;Warteschlange</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Main tool bar</source>
        <translation>Hauptwerkzeugleiste</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 in queue</source>
        <translation>%1 in der Warteschlange</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source> am</source>
        <translation> vorm.</translation>
    </message>
    <message>
        <source> pm</source>
        <translation> nachm.</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>About Ferry</source>
        <translation>Über Ferry</translation>
    </message>
    <message>
        <source>Ferry %1</source>
        <translation>Ferry %1</translation>
    </message>
    <message>
        <source>Collects addresses in a queue and fetches them over HTTP and FTP.</source>
        <translation>Sammelt Adressen in einer Warteschlange und lädt sie über HTTP und FTP.</translation>
    </message>
    <message>
        <source>Double-click a bold test file to add it to the queue.</source>
        <translation>Doppelklicken Sie auf eine fette Testdatei, um sie zur Warteschlange hinzuzufügen.</translation>
    </message>
    <message>
        <source>What Ferry does</source>
        <translation>Was Ferry tut</translation>
    </message>
    <message>
        <source>Ferry keeps a queue of addresses (URLs) and fetches them over HTTP and FTP.</source>
        <translation>Ferry führt eine Warteschlange von Adressen (URLs) und lädt sie über HTTP und FTP.</translation>
    </message>
    <message>
        <source>Each start opens small download windows that fetch their addresses one by one.</source>
        <translation>Jeder Start öffnet kleine Download-Fenster, die ihre Adressen nacheinander laden.</translation>
    </message>
    <message>
        <source>A file is saved in your download folder under the last part of its address.</source>
        <translation>Eine Datei wird in Ihrem Download-Ordner unter dem letzten Teil ihrer Adresse gespeichert.</translation>
    </message>
    <message>
        <source>An address that did not finish goes back into the queue with the reason.</source>
        <translation>Eine nicht fertig geladene Adresse kommt mit dem Grund in die Warteschlange zurück.</translation>
    </message>
    <message>
        <source>Filling the queue</source>
        <translation>Die Warteschlange füllen</translation>
    </message>
    <message>
        <source>Paste (Ctrl+V) adds every address found in the text on the clipboard.</source>
        <translation>Einfügen (Strg+V) fügt jede Adresse aus dem Text der Zwischenablage hinzu.</translation>
    </message>
    <message>
        <source>Drag a link from a web browser and drop it onto the queue.</source>
        <translation>Ziehen Sie einen Link aus einem Webbrowser auf die Warteschlange.</translation>
    </message>
    <message>
        <source>Add Address (Ctrl+N) lets you type one address.</source>
        <translation>Adresse hinzufügen (Strg+N) lässt Sie eine Adresse eintippen.</translation>
    </message>
    <message>
        <source>Open Queue (Ctrl+O) adds the addresses of a saved queue file.</source>
        <translation>Warteschlange öffnen (Strg+O) fügt die Adressen einer gespeicherten Warteschlangendatei hinzu.</translation>
    </message>
    <message>
        <source>Comment (Ctrl+M) notes beside the selected rows why you want them.</source>
        <translation>Kommentar (Strg+M) notiert neben den ausgewählten Zeilen, wozu Sie sie brauchen.</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Starting now</source>
        <translation>Jetzt starten</translation>
    </message>
    <message>
        <source>Download (Ctrl+D) starts the selected rows, or the whole queue after asking.</source>
        <translation>Herunterladen (Strg+D) startet die ausgewählten Zeilen oder nach einer Rückfrage die ganze Warteschlange.</translation>
    </message>
    <message>
        <source>Starting later</source>
        <translation>Später starten</translation>
    </message>
    <message>
        <source>Schedule (Ctrl+T) starts the selected rows at a date and time you choose.</source>
        <translation>Planen (Strg+T) startet die ausgewählten Zeilen zu einem Datum und einer Uhrzeit Ihrer Wahl.</translation>
    </message>
    <message>
        <source>Scheduled rows stay in the queue, marked with their starting time.</source>
        <translation>Geplante Zeilen bleiben in der Warteschlange, markiert mit ihrer Startzeit.</translation>
    </message>
    <message>
        <source>Ferry has to be running when that moment comes.</source>
        <translation>Ferry muss laufen, wenn dieser Zeitpunkt kommt.</translation>
    </message>
    <message>
        <source>With Options, Preferences, minimising Ferry leaves only an icon in the system tray.</source>
        <translation>Mit Einstellungen, Vorlieben lässt ein minimiertes Ferry nur ein Symbol im Systembereich zurück.</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>Until you choose otherwise, Ferry uses the proxy given by your environment.</source>
        <translation>Bis Sie etwas anderes wählen, nutzt Ferry den Proxy aus Ihrer Umgebung.</translation>
    </message>
    <message>
        <source>Options, Connection sets proxies for HTTP and FTP, time-outs and a login.</source>
        <translation>Einstellungen, Verbindung setzt Proxys für HTTP und FTP, Zeitlimits und eine Anmeldung.</translation>
    </message>
    <message>
        <source>A failed attempt is tried again, up to the number of retries you set.</source>
        <translation>Ein fehlgeschlagener Versuch wird wiederholt, bis zur eingestellten Zahl der Wiederholungen.</translation>
    </message>
    <message>
        <source>Files that already exist</source>
        <translation>Dateien, die schon existieren</translation>
    </message>
    <message>
        <source>Options, Preferences decides: save under a new name, resume the file, or write over it.</source>
        <translation>Einstellungen, Vorlieben entscheidet: unter neuem Namen speichern, die Datei fortsetzen oder überschreiben.</translation>
    </message>
    <message>
        <source>A file that did not finish stays in the download folder, ready to be resumed.</source>
        <translation>Eine unfertige Datei bleibt im Download-Ordner und kann fortgesetzt werden.</translation>
    </message>
    <message>
        <source>Keeping track</source>
        <translation>Überblick behalten</translation>
    </message>
    <message>
        <source>Options, Downloads can log every finished address to a file of your choice.</source>
        <translation>Einstellungen, Downloads kann jede fertige Adresse in einer Datei Ihrer Wahl protokollieren.</translation>
    </message>
    <message>
        <source>A sound tells you when a download window has fetched all its addresses.</source>
        <translation>Ein Klang meldet, wenn ein Download-Fenster alle seine Adressen geladen hat.</translation>
    </message>
    <message>
        <source>Save Queue (Ctrl+S) keeps the waiting addresses for another day.</source>
        <translation>Warteschlange speichern (Strg+S) bewahrt die wartenden Adressen für einen anderen Tag auf.</translation>
    </message>
    <message>
        <source>Add a test file to the queue</source>
        <translation>Eine Testdatei zur Warteschlange hinzufügen</translation>
    </message>
    <message>
        <source>Download finished</source>
        <translation>Download abgeschlossen</translation>
    </message>
    <message>
        <source>Downloads finished</source>
        <translation>Downloads abgeschlossen</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>Download fehlgeschlagen</translation>
    </message>
    <message>
        <source>Downloads failed</source>
        <translation>Downloads fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 files downloaded</source>
        <translation>%1 Dateien heruntergeladen</translation>
    </message>
    <message>
        <source>%1 downloaded, %2 failed; %3</source>
        <translation>%1 heruntergeladen, %2 fehlgeschlagen; %3</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Übertragungen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbinde</translation>
    </message>
    <message>
        <source>Retrying</source>
        <translation>Neuer Versuch</translation>
    </message>
    <message>
        <source>Retrying in %1 s</source>
        <translation>Neuer Versuch in %1 s</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Open File</source>
        <translation>Datei ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>Copy &amp;Address</source>
        <translation>Adresse &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Remove from List</source>
        <translation>Aus der Liste &amp;entfernen</translation>
    </message>
    <message>
        <source>C&amp;lear Finished</source>
        <translation>Fertige &amp;leeren</translation>
    </message>
    <message>
        <source>The transfers list could not be saved to %1</source>
        <translation>Die Übertragungsliste konnte nicht in %1 gespeichert werden</translation>
    </message>
    <message>
        <source>The transfers list in %1 is damaged and was not read</source>
        <translation>Die Übertragungsliste in %1 ist beschädigt und wurde nicht gelesen</translation>
    </message>
    <message>
        <source>%1 could not be opened.</source>
        <translation>%1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The network library could not be initialised. Ferry cannot start.</source>
        <translation>Die Netzwerkbibliothek konnte nicht eingerichtet werden. Ferry kann nicht starten.</translation>
    </message>
    <message>
        <source>Ferry cannot run as an automation service: the session bus is not available.</source>
        <translation>Ferry kann nicht als Automatisierungsdienst laufen: Der Sitzungsbus ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>No display is set; Ferry starts on the offscreen platform.</source>
        <translation>Kein Bildschirm gesetzt; Ferry startet auf der Offscreen-Plattform.</translation>
    </message>
    <message>
        <source>--add needs at least one address.</source>
        <translation>--add braucht mindestens eine Adresse.</translation>
    </message>
    <message>
        <source>--add cannot be combined with --automation or --embedding: the automation service has no queue of its own to add to.</source>
        <translation>--add kann nicht mit --automation oder --embedding verbunden werden: der Automatisierungsdienst hat keine eigene Warteschlange, der er etwas hinzufügen könnte.</translation>
    </message>
    <message>
        <source>Only one queue file can be given.</source>
        <translation>Es kann nur eine Warteschlangendatei angegeben werden.</translation>
    </message>
    <message>
        <source>Not an address Ferry can download: %1</source>
        <translation>Keine Adresse, die Ferry herunterladen kann: %1</translation>
    </message>
    <message>
        <source>The running Ferry closed before it answered; %1 addresses may not have been added.</source>
        <translation>Das laufende Ferry wurde beendet, bevor es antwortete; %1 Adressen wurden vielleicht nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>Download the %1 addresses of %2 now?</source>
        <translation>Die %1 Adressen aus %2 jetzt herunterladen?</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read (%2). Ferry runs with the default settings and does not save over that file; make it readable and start Ferry again.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden (%2). Ferry läuft mit den Standardeinstellungen und überschreibt diese Datei nicht; machen Sie sie lesbar und starten Sie Ferry erneut.</translation>
    </message>
    <message>
        <source>The settings file %1 can be read by other users. It may hold your proxy login; make it readable only by you (chmod 600).</source>
        <translation>Die Einstellungsdatei %1 ist für andere Benutzer lesbar. Sie kann Ihre Proxy-Anmeldung enthalten; machen Sie sie nur für Sie lesbar (chmod 600).</translation>
    </message>
    <message>
        <source>%1 could not be read at start (%2), so Ferry does not write over it.</source>
        <translation>%1 konnte beim Start nicht gelesen werden (%2), deshalb überschreibt Ferry die Datei nicht.</translation>
    </message>
    <message>
        <source>%1 is read-only: its permissions allow no writing.</source>
        <translation>%1 ist schreibgeschützt: Ihre Rechte erlauben kein Schreiben.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine normale Datei</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>The address names no file to save.</source>
        <translation>Die Adresse nennt keine Datei zum Speichern.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; cannot be used for a file in the download folder.</source>
        <translation>Der Name „%1“ kann nicht für eine Datei im Download-Ordner verwendet werden.</translation>
    </message>
    <message>
        <source>The download folder %1 cannot be used: %2</source>
        <translation>Der Download-Ordner %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>it is already being downloaded by another window</source>
        <translation>sie wird bereits von einem anderen Fenster heruntergeladen</translation>
    </message>
    <message>
        <source>it is a symbolic link, and downloads are never written through links</source>
        <translation>es ist eine symbolische Verknüpfung, und Downloads werden nie durch Verknüpfungen geschrieben</translation>
    </message>
    <message>
        <source>no numbered name is free</source>
        <translation>kein nummerierter Name ist frei</translation>
    </message>
    <message>
        <source>something else keeps creating and removing a file of that name</source>
        <translation>etwas anderes legt fortwährend eine Datei dieses Namens an und entfernt sie</translation>
    </message>
    <message>
        <source>the server&apos;s data did not match the file, and fetching it whole failed</source>
        <translation>die Daten des Servers passten nicht zur Datei, und das vollständige Laden schlug fehl</translation>
    </message>
    <message>
        <source>No download folder is set. Choose one in the options.</source>
        <translation>Es ist kein Download-Ordner gesetzt. Wählen Sie einen in den Einstellungen.</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation>Der Server antwortete mit HTTP-Status %1.</translation>
    </message>
    <message>
        <source>Downloading </source>
        <translation>Lade </translation>
    </message>
    <message>
        <source> - retry </source>
        <translation> - Versuch </translation>
    </message>
    <message>
        <source>%1% - %2</source>
        <translation>%1 % - %2</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Connecting to </source>
        <translation>Verbinde mit </translation>
    </message>
    <message>
        <source>Cannot write </source>
        <translation>Kann nicht schreiben: </translation>
    </message>
    <message>
        <source>This address cannot be fetched: only HTTP, HTTPS and FTP addresses can be downloaded, and through a proxy only those. The address has been put back into the queue.</source>
        <translation>Diese Adresse kann nicht geladen werden: Nur HTTP-, HTTPS- und FTP-Adressen können heruntergeladen werden, über einen Proxy nur diese. Die Adresse wurde in die Warteschlange zurückgelegt.</translation>
    </message>
    <message>
        <source>Not an HTTP, HTTPS or FTP address</source>
        <translation>Keine HTTP-, HTTPS- oder FTP-Adresse</translation>
    </message>
    <message>
        <source>The server sent an error page</source>
        <translation>Der Server hat eine Fehlerseite gesendet</translation>
    </message>
    <message>
        <source>The server sent an error page (HTTP status %1)</source>
        <translation>Der Server hat eine Fehlerseite gesendet (HTTP-Status %1)</translation>
    </message>
    <message>
        <source>Not fetched: Retries is negative, so no attempt was allowed</source>
        <translation>Nicht geladen: Die Wiederholungen sind negativ, daher war kein Versuch erlaubt</translation>
    </message>
    <message>
        <source>Retrying in %1 s (attempt %2 of %3)</source>
        <translation>Neuer Versuch in %1 s (Versuch %2 von %3)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Error page</source>
        <translation>Fehlerseite</translation>
    </message>
    <message>
        <source>Done: %1 bytes received</source>
        <translation>Fertig: %1 Bytes empfangen</translation>
    </message>
    <message>
        <source>the sound file %1 cannot be played; the built-in sound plays instead</source>
        <translation>die Klangdatei %1 kann nicht abgespielt werden; stattdessen ertönt der eingebaute Klang</translation>
    </message>
    <message>
        <source>Rate (bit/s):</source>
        <translation>Rate (Bit/s):</translation>
    </message>
    <message>
        <source>Elapsed:</source>
        <translation>Vergangen:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Restzeit:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The dropped text is empty. Drag the text of an address onto the queue.</source>
        <translation>Der abgelegte Text ist leer. Ziehen Sie den Text einer Adresse auf die Warteschlange.</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source> - </source>
        <translation> - </translation>
    </message>
    <message>
        <source>&amp;Comment:</source>
        <translation>&amp;Kommentar:</translation>
    </message>
    <message>
        <source>Add Address</source>
        <translation>Adresse hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Scheme:</source>
        <translation>&amp;Schema:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>Type the address to add, or press Cancel.</source>
        <translation>Tippen Sie die hinzuzufügende Adresse ein oder drücken Sie Abbrechen.</translation>
    </message>
    <message>
        <source>No row is selected. Set the comment of every row in the queue?</source>
        <translation>Keine Zeile ist ausgewählt. Den Kommentar jeder Zeile der Warteschlange setzen?</translation>
    </message>
    <message>
        <source>No row is selected. Remove every row from the queue?</source>
        <translation>Keine Zeile ist ausgewählt. Alle Zeilen aus der Warteschlange entfernen?</translation>
    </message>
    <message>
        <source>The clipboard could not be opened; another program may be using it. Nothing was copied.</source>
        <translation>Die Zwischenablage konnte nicht geöffnet werden; vielleicht benutzt sie ein anderes Programm. Nichts wurde kopiert.</translation>
    </message>
    <message>
        <source>The clipboard could not be emptied; another program may be using it. Nothing was copied.</source>
        <translation>Die Zwischenablage konnte nicht geleert werden; vielleicht benutzt sie ein anderes Programm. Nichts wurde kopiert.</translation>
    </message>
    <message>
        <source>The clipboard did not take the addresses. Nothing was copied; try again.</source>
        <translation>Die Zwischenablage hat die Adressen nicht angenommen. Nichts wurde kopiert; versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The server name could not be found</source>
        <translation>Der Servername wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The server could not be reached</source>
        <translation>Der Server war nicht erreichbar</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The server refused the login</source>
        <translation>Der Server hat die Anmeldung abgelehnt</translation>
    </message>
    <message>
        <source>The server refused access to the file</source>
        <translation>Der Server hat den Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>The address is not valid</source>
        <translation>Die Adresse ist ungültig</translation>
    </message>
    <message>
        <source>The file was not found on the server</source>
        <translation>Die Datei wurde auf dem Server nicht gefunden</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be verified</source>
        <translation>Das Zertifikat des Servers konnte nicht geprüft werden</translation>
    </message>
    <message>
        <source>The server redirected too many times</source>
        <translation>Der Server hat zu oft weitergeleitet</translation>
    </message>
    <message>
        <source>The address (or a redirect) uses a scheme other than http, https or ftp</source>
        <translation>Die Adresse (oder eine Weiterleitung) verwendet ein anderes Schema als http, https oder ftp</translation>
    </message>
    <message>
        <source>The connection was lost</source>
        <translation>Die Verbindung ging verloren</translation>
    </message>
    <message>
        <source>The server sent less data than it announced</source>
        <translation>Der Server hat weniger Daten gesendet als angekündigt</translation>
    </message>
    <message>
        <source>The server sent an invalid reply</source>
        <translation>Der Server hat eine ungültige Antwort gesendet</translation>
    </message>
    <message>
        <source>The server sent an invalid reply (a length that is too large or conflicts)</source>
        <translation>Der Server hat eine ungültige Antwort gesendet (eine zu große oder widersprüchliche Länge)</translation>
    </message>
    <message>
        <source>The server sent an interim reply (1xx) instead of the file</source>
        <translation>Der Server hat eine Zwischenantwort (1xx) statt der Datei gesendet</translation>
    </message>
    <message>
        <source>The server sent no file (204 No Content)</source>
        <translation>Der Server hat keine Datei gesendet (204 No Content)</translation>
    </message>
    <message>
        <source>The server redirected without naming a new address</source>
        <translation>Der Server hat weitergeleitet, ohne eine neue Adresse zu nennen</translation>
    </message>
    <message>
        <source>The server sent only part of the file although the whole was asked for</source>
        <translation>Der Server hat nur einen Teil der Datei gesendet, obwohl die ganze verlangt war</translation>
    </message>
    <message>
        <source>The server sent more or less than the part it announced</source>
        <translation>Der Server hat mehr oder weniger als den angekündigten Teil gesendet</translation>
    </message>
    <message>
        <source>The proxy could not be used</source>
        <translation>Der Proxy konnte nicht verwendet werden</translation>
    </message>
    <message>
        <source>The transfer was cancelled</source>
        <translation>Die Übertragung wurde abgebrochen</translation>
    </message>
    <message>
        <source>The internet session was closed</source>
        <translation>Die Internetsitzung wurde geschlossen</translation>
    </message>
    <message>
        <source>The transfer was closed</source>
        <translation>Die Übertragung wurde geschlossen</translation>
    </message>
    <message>
        <source>The transfer failed</source>
        <translation>Die Übertragung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>The settings of this page were not saved, and the ones in use stay as they were.

%1</source>
        <translation>Die Einstellungen dieser Seite wurden nicht gespeichert; die verwendeten bleiben, wie sie waren.

%1</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>&amp;Download folder:</source>
        <translation>&amp;Download-Ordner:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Log finished downloads to a file</source>
        <translation>Fertige Downloads in einer Datei &amp;protokollieren</translation>
    </message>
    <message>
        <source>Log &amp;file:</source>
        <translation>Protokoll&amp;datei:</translation>
    </message>
    <message>
        <source>Download windows</source>
        <translation>Download-Fenster</translation>
    </message>
    <message>
        <source>Arrange in a &amp;grid</source>
        <translation>Im &amp;Raster anordnen</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Kacheln</translation>
    </message>
    <message>
        <source>&amp;Minimise</source>
        <translation>&amp;Minimieren</translation>
    </message>
    <message>
        <source>Play a &amp;sound when a download window finishes</source>
        <translation>Einen &amp;Klang abspielen, wenn ein Download-Fenster fertig ist</translation>
    </message>
    <message>
        <source>Sound f&amp;ile:</source>
        <translation>Klang&amp;datei:</translation>
    </message>
    <message>
        <source>Choose the download folder</source>
        <translation>Den Download-Ordner wählen</translation>
    </message>
    <message>
        <source>Choose the log file</source>
        <translation>Die Protokolldatei wählen</translation>
    </message>
    <message>
        <source>Choose the sound file</source>
        <translation>Die Klangdatei wählen</translation>
    </message>
    <message>
        <source>Sounds (*.wav);;All files (*)</source>
        <translation>Klänge (*.wav);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Logging is switched on, but no log file is named. Logging has been switched off; choose a log file to switch it on again.</source>
        <translation>Das Protokoll ist eingeschaltet, aber keine Protokolldatei ist genannt. Das Protokoll wurde ausgeschaltet; wählen Sie eine Protokolldatei, um es wieder einzuschalten.</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Use a &amp;proxy server</source>
        <translation>Einen &amp;Proxyserver verwenden</translation>
    </message>
    <message>
        <source>&amp;HTTP proxy:</source>
        <translation>&amp;HTTP-Proxy:</translation>
    </message>
    <message>
        <source>&amp;FTP proxy:</source>
        <translation>&amp;FTP-Proxy:</translation>
    </message>
    <message>
        <source>host, or socks5h://host for SOCKS</source>
        <translation>Rechner, oder socks5h://Rechner für SOCKS</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>&amp;Connect time-out (seconds):</source>
        <translation>&amp;Verbindungs-Zeitlimit (Sekunden):</translation>
    </message>
    <message>
        <source>&amp;Receive time-out (seconds):</source>
        <translation>&amp;Empfangs-Zeitlimit (Sekunden):</translation>
    </message>
    <message>
        <source>Send a &amp;user name and password</source>
        <translation>&amp;Benutzername und Passwort senden</translation>
    </message>
    <message>
        <source>User &amp;name:</source>
        <translation>Benutzer&amp;name:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Pass&amp;wort:</translation>
    </message>
    <message>
        <source>&amp;Most download windows per start:</source>
        <translation>&amp;Höchstens Download-Fenster je Start:</translation>
    </message>
    <message>
        <source>Re&amp;tries per address:</source>
        <translation>Wieder&amp;holungen je Adresse:</translation>
    </message>
    <message>
        <source>P&amp;ause after each address (ms):</source>
        <translation>P&amp;ause nach jeder Adresse (ms):</translation>
    </message>
    <message>
        <source>No desktop keyring is available, and the password is too long for the configuration file: it may have at most 99 characters there. Shorten it.</source>
        <translation>Kein Schlüsselbund des Desktops ist verfügbar, und das Passwort ist zu lang für die Konfigurationsdatei: Dort darf es höchstens 99 Zeichen haben. Kürzen Sie es.</translation>
    </message>
    <message>
        <source>No desktop keyring is available, and character number %1 of the password cannot be stored in the configuration file. Choose a password of plain (ASCII) characters.</source>
        <translation>Kein Schlüsselbund des Desktops ist verfügbar, und Zeichen Nummer %1 des Passworts kann nicht in der Konfigurationsdatei gespeichert werden. Wählen Sie ein Passwort aus einfachen (ASCII-)Zeichen.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Vorlieben</translation>
    </message>
    <message>
        <source>Keep the main window on &amp;top</source>
        <translation>Hauptfenster im &amp;Vordergrund halten</translation>
    </message>
    <message>
        <source>Hide in the system tr&amp;ay when minimised</source>
        <translation>Beim Minimieren im S&amp;ystembereich verstecken</translation>
    </message>
    <message>
        <source>Start &amp;minimised</source>
        <translation>&amp;Minimiert starten</translation>
    </message>
    <message>
        <source>When the local file exists</source>
        <translation>Wenn die lokale Datei existiert</translation>
    </message>
    <message>
        <source>&amp;Overwrite it</source>
        <translation>&amp;Überschreiben</translation>
    </message>
    <message>
        <source>Save under a &amp;new name</source>
        <translation>Unter &amp;neuem Namen speichern</translation>
    </message>
    <message>
        <source>&amp;Resume it</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>Play &amp;sounds when addresses are pasted or dropped</source>
        <translation>&amp;Klänge abspielen, wenn Adressen eingefügt oder abgelegt werden</translation>
    </message>
    <message>
        <source>Notify the desktop when downloads end or &amp;fail</source>
        <translation>Den Desktop benachrichtigen, wenn Downloads enden oder &amp;fehlschlagen</translation>
    </message>
    <message>
        <source>Save under the file name the ser&amp;ver suggests, when it suggests one</source>
        <translation>Unter dem vom Ser&amp;ver vorgeschlagenen Dateinamen speichern, wenn er einen vorschlägt</translation>
    </message>
    <message>
        <source>Ask for a comment for a &amp;dropped address</source>
        <translation>Nach einem Kommentar für eine &amp;abgelegte Adresse fragen</translation>
    </message>
    <message>
        <source>Ask for a comment for each &amp;pasted address</source>
        <translation>Nach einem Kommentar für jede &amp;eingefügte Adresse fragen</translation>
    </message>
    <message>
        <source>With no row selected, ask before</source>
        <translation>Ohne ausgewählte Zeile nachfragen vor dem</translation>
    </message>
    <message>
        <source>&amp;clearing the whole queue</source>
        <translation>&amp;Leeren der ganzen Warteschlange</translation>
    </message>
    <message>
        <source>do&amp;wnloading the whole queue</source>
        <translation>&amp;Herunterladen der ganzen Warteschlange</translation>
    </message>
    <message>
        <source>sc&amp;heduling the whole queue</source>
        <translation>&amp;Planen der ganzen Warteschlange</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Gestartet</translation>
    </message>
    <message>
        <source>Queue files (*.fq);;All files (*)</source>
        <translation>Warteschlangendateien (*.fq);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save Queue</source>
        <translation>Warteschlange speichern</translation>
    </message>
    <message>
        <source>Open Queue</source>
        <translation>Warteschlange öffnen</translation>
    </message>
    <message>
        <source>Cannot open </source>
        <translation>Kann nicht öffnen: </translation>
    </message>
    <message>
        <source>The queue file is damaged or incomplete. The addresses read before the damage were added to the queue.</source>
        <translation>Die Warteschlangendatei ist beschädigt oder unvollständig. Die vor der Beschädigung gelesenen Adressen wurden zur Warteschlange hinzugefügt.</translation>
    </message>
    <message>
        <source>The queue could not be saved to %1: %2
A file that was there is unchanged.</source>
        <translation>Die Warteschlange konnte nicht in %1 gespeichert werden: %2
Eine vorhandene Datei ist unverändert.</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Warteschlange</translation>
    </message>
    <message>
        <source>A line could not be added to the log file %1: %2</source>
        <translation>Eine Zeile konnte nicht an die Protokolldatei %1 angefügt werden: %2</translation>
    </message>
    <message>
        <source>No row is selected. Download every address in the queue now?</source>
        <translation>Keine Zeile ist ausgewählt. Jede Adresse der Warteschlange jetzt herunterladen?</translation>
    </message>
    <message>
        <source>No row is selected. Schedule every address in the queue?</source>
        <translation>Keine Zeile ist ausgewählt. Jede Adresse der Warteschlange planen?</translation>
    </message>
    <message>
        <source>Not started: the download window could not be opened</source>
        <translation>Nicht gestartet: Das Download-Fenster konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Not started: the system refused a thread for its download window (%1)</source>
        <translation>Nicht gestartet: Das System verweigerte einen Thread für das Download-Fenster (%1)</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Planen</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Uhrzeit:</translation>
    </message>
    <message>
        <source>The addresses start at this moment; a moment in the past starts them at once.</source>
        <translation>Die Adressen starten zu diesem Zeitpunkt; ein vergangener Zeitpunkt startet sie sofort.</translation>
    </message>
    <message>
        <source>Increase the hour or the minutes, or switch AM and PM</source>
        <translation>Stunde oder Minuten erhöhen oder zwischen AM und PM wechseln</translation>
    </message>
    <message>
        <source>Decrease the hour or the minutes, or switch AM and PM</source>
        <translation>Stunde oder Minuten verringern oder zwischen AM und PM wechseln</translation>
    </message>
    <message>
        <source>%1 downloads are running. Stop them and quit?

The addresses go back into the queue, which Ferry keeps for the next start.</source>
        <translation>%1 Downloads laufen. Anhalten und beenden?

Die Adressen kommen in die Warteschlange zurück, die Ferry für den nächsten Start aufbewahrt.</translation>
    </message>
    <message>
        <source>1 download is running. Stop it and quit?

Its address goes back into the queue, which Ferry keeps for the next start.</source>
        <translation>1 Download läuft. Anhalten und beenden?

Seine Adresse kommt in die Warteschlange zurück, die Ferry für den nächsten Start aufbewahrt.</translation>
    </message>
    <message>
        <source>The choice not to ask before quitting could not be written to the configuration file.</source>
        <translation>Die Wahl, vor dem Beenden nicht zu fragen, konnte nicht in die Konfigurationsdatei geschrieben werden.</translation>
    </message>
    <message>
        <source>&amp;Do not ask again</source>
        <translation>&amp;Nicht mehr fragen</translation>
    </message>
    <message>
        <source>This address holds the control character %1 at position %2, which no address may hold, so it was not added:
%3</source>
        <translation>Diese Adresse enthält an Position %2 das Steuerzeichen %1, das keine Adresse enthalten darf; sie wurde nicht hinzugefügt:
%3</translation>
    </message>
    <message>
        <source>This address is %1 bytes long; Ferry takes addresses of up to %2 bytes, so it was not added.</source>
        <translation>Diese Adresse ist %1 Bytes lang; Ferry nimmt Adressen bis %2 Bytes, daher wurde sie nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>This comment is %1 bytes long; Ferry takes comments of up to %2 bytes, so the address was not added.</source>
        <translation>Dieser Kommentar ist %1 Bytes lang; Ferry nimmt Kommentare bis %2 Bytes, daher wurde die Adresse nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>

In all, %1 pasted items were refused for reasons like this one.</source>
        <translation>

Insgesamt wurden %1 eingefügte Einträge aus Gründen wie diesem abgelehnt.</translation>
    </message>
    <message>
        <source>Ask before &amp;quitting while downloads run</source>
        <translation>Vor dem &amp;Beenden fragen, während Downloads laufen</translation>
    </message>
    <message>
        <source>it is a folder, not a queue file</source>
        <translation>es ist ein Ordner, keine Warteschlangendatei</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Kann %1 nicht öffnen: %2</translation>
    </message>
    <message>
        <source>%1 rows of the queue file were not added. The first: %2</source>
        <translation>%1 Zeilen der Warteschlangendatei wurden nicht hinzugefügt. Die erste: %2</translation>
    </message>
    <message>
        <source>The saved queue %1 could not be read: %2.
It was moved aside to %3, and Ferry keeps the queue in a new file from now on.</source>
        <translation>Die gespeicherte Warteschlange %1 konnte nicht gelesen werden: %2.
Sie wurde nach %3 verschoben, und Ferry führt die Warteschlange ab jetzt in einer neuen Datei.</translation>
    </message>
    <message>
        <source>The saved queue %1 could not be read: %2.
It could not be moved aside either.</source>
        <translation>Die gespeicherte Warteschlange %1 konnte nicht gelesen werden: %2.
Sie konnte auch nicht beiseitegelegt werden.</translation>
    </message>
    <message>
        <source>
The %1 rows read before the damage are back in the queue.</source>
        <translation>
Die %1 vor der Beschädigung gelesenen Zeilen sind wieder in der Warteschlange.</translation>
    </message>
    <message>
        <source>it is damaged or incomplete</source>
        <translation>sie ist beschädigt oder unvollständig</translation>
    </message>
    <message>
        <source>The queue could not be saved: the folder %1 cannot be created: %2</source>
        <translation>Die Warteschlange konnte nicht gespeichert werden: Der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The window layout could not be saved to %1</source>
        <translation>Die Fensteranordnung konnte nicht in %1 gespeichert werden</translation>
    </message>
    <message>
        <source>Try &apos;ferry --help&apos; for more information.</source>
        <translation>„ferry --help“ gibt weitere Auskunft.</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]... [QUEUE-FILE]
       %1 --add URL...
Collects addresses in a queue and downloads them over HTTP and FTP.
With a QUEUE-FILE, its addresses are added to the queue and downloaded at once; while
Ferry runs, the running Ferry adds them and asks before downloading them.

  -a, --add URL... add the addresses to the queue of the running Ferry, or start
                   Ferry with them when it is not running
  --automation, --embedding
                   run without a window as an automation service on the session bus
  --install-browser-integration
                   let Firefox, Chromium and Chrome reach Ferry: write their
                   native-messaging host manifests for this user and exit
  -h, --help       show this help and exit
  -v, --version    show the version and exit
</source>
        <translation>Aufruf: %1 [OPTION]... [WARTESCHLANGENDATEI]
       %1 --add URL...
Sammelt Adressen in einer Warteschlange und lädt sie über HTTP und FTP.
Mit einer WARTESCHLANGENDATEI kommen ihre Adressen in die Warteschlange und
werden sofort heruntergeladen; läuft Ferry schon, nimmt das laufende Ferry sie
auf und fragt vor dem Herunterladen.

  -a, --add URL... die Adressen in die Warteschlange des laufenden Ferry geben,
                   oder Ferry mit ihnen starten, wenn es nicht läuft
  --automation, --embedding
                   ohne Fenster als Automatisierungsdienst am Sitzungsbus laufen
  --install-browser-integration
                   Firefox, Chromium und Chrome Ferry erreichen lassen: ihre
                   Native-Messaging-Manifeste für diesen Benutzer schreiben
                   und beenden
  -h, --help       diese Hilfe zeigen und beenden
  -v, --version    die Version zeigen und beenden
</translation>
    </message>
    <message>
        <source>the browsers&apos; host program %1 is missing; build it with &apos;cmake --build BUILD --target ferry-native-host&apos;</source>
        <translation>das Host-Programm %1 für die Browser fehlt; es wird mit &apos;cmake --build BUILD --target ferry-native-host&apos; gebaut</translation>
    </message>
    <message>
        <source>Wrote %1</source>
        <translation>%1 geschrieben</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 Kibit/s</source>
        <translation>%1 Kibit/s</translation>
    </message>
    <message>
        <source>%1 Mibit/s</source>
        <translation>%1 Mibit/s</translation>
    </message>
    <message>
        <source>cannot create the folder</source>
        <translation>der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Speed &amp;limit of all downloads (KiB/s, 0 = none):</source>
        <translation>Geschwindigkeits&amp;limit aller Downloads (KiB/s, 0 = keines):</translation>
    </message>
    <message>
        <source>Limit Spee&amp;d…</source>
        <translation>Geschwin&amp;digkeit begrenzen…</translation>
    </message>
    <message>
        <source>Limit Speed</source>
        <translation>Geschwindigkeit begrenzen</translation>
    </message>
    <message>
        <source>Most KiB per second for this download window (0 = no limit of its own):</source>
        <translation>Höchstens so viele KiB pro Sekunde für dieses Downloadfenster (0 = kein eigenes Limit):</translation>
    </message>
    <message>
        <source>there is no home folder (HOME is not set and the user has none)</source>
        <translation>es gibt keinen Persönlichen Ordner (HOME ist nicht gesetzt, und der Benutzer hat keinen)</translation>
    </message>
    <message>
        <source>another Ferry that is running keeps the saved state there</source>
        <translation>ein anderes laufendes Ferry bewahrt dort den gespeicherten Zustand</translation>
    </message>
    <message>
        <source>Another Ferry (process %2) keeps the saved queue in %1; this Ferry neither restores nor saves it.</source>
        <translation>Ein anderes Ferry (Prozess %2) bewahrt die gespeicherte Warteschlange in %1; dieses Ferry stellt sie weder wieder her noch speichert es sie.</translation>
    </message>
    <message>
        <source>The lock %1 of the saved queue cannot be taken: %2</source>
        <translation>Die Sperre %1 der gespeicherten Warteschlange kann nicht genommen werden: %2</translation>
    </message>
    <message>
        <source>Waiting for you to close the message</source>
        <translation>Wartet, bis Sie die Meldung schließen</translation>
    </message>
    <message>
        <source>Waiting for a free slot</source>
        <translation>Wartet auf einen freien Platz</translation>
    </message>
    <message>
        <source>Most transfers at &amp;once (0: no limit):</source>
        <translation>Höchstens so viele Übertragungen zugleich (0: keine &amp;Grenze):</translation>
    </message>
    <message>
        <source>Show a message &amp;box when a download fails and wait until it is closed</source>
        <translation>Bei einem Fehlschlag eine Mel&amp;dung zeigen und warten, bis sie geschlossen ist</translation>
    </message>
    <message>
        <source>Open a w&amp;indow for each run of downloads</source>
        <translation>Für Downloads Fens&amp;ter öffnen</translation>
    </message>
    <message>
        <source>Show rates in bits per second, not in b&amp;ytes</source>
        <translation>Raten in B&amp;it pro Sekunde zeigen, nicht in Byte</translation>
    </message>
    <message>
        <source>Another Ferry is starting (process %1); this start hands over to it.</source>
        <translation>Ein anderes Ferry startet gerade (Prozess %1); dieser Start übergibt an es.</translation>
    </message>
    <message>
        <source>The running Ferry does not answer: %1</source>
        <translation>Das laufende Ferry antwortet nicht: %1</translation>
    </message>
    <message>
        <source>The settings file %3 cannot hold the entry &quot;%2&quot; of the section &quot;%1&quot;: a name may not be empty, hold a line break or &apos;=&apos;, begin with &apos;;&apos; or &apos;#&apos;, or begin or end with white space.</source>
        <translation>Die Einstellungsdatei %3 kann den Eintrag &quot;%2&quot; des Abschnitts &quot;%1&quot; nicht aufnehmen: Ein Name darf nicht leer sein, keinen Zeilenumbruch und kein &apos;=&apos; enthalten, nicht mit &apos;;&apos; oder &apos;#&apos; beginnen und nicht mit Leerraum beginnen oder enden.</translation>
    </message>
    <message>
        <source>This is not an address that Ferry can download, so it was not added:
%1</source>
        <translation>Dies ist keine Adresse, die Ferry herunterladen kann; sie wurde nicht hinzugefügt:
%1</translation>
    </message>
    <message>
        <source>This address holds the invisible direction mark %1 at position %2, which can make an address look like another, so it was not added:
%3</source>
        <translation>Diese Adresse enthält an Position %2 das unsichtbare Richtungszeichen %1, mit dem eine Adresse wie eine andere aussehen kann; sie wurde nicht hinzugefügt:
%3</translation>
    </message>
    <message>
        <source>This address holds a space at position %1, in its host name, where no address may hold one, so it was not added:
%2</source>
        <translation>Diese Adresse enthält an Position %1 ein Leerzeichen im Hostnamen, wo keine Adresse eines enthalten darf; sie wurde nicht hinzugefügt:
%2</translation>
    </message>
    <message>
        <source>Pasted pieces not added, as they are no addresses: %1 (the first: %2)</source>
        <translation>Nicht hinzugefügte Teile des Eingefügten, da sie keine Adressen sind: %1 (der erste: %2)</translation>
    </message>
    <message>
        <source>The server sent the whole file instead of a part; going on with one connection</source>
        <translation>Der Server hat statt eines Teils die ganze Datei gesendet; weiter mit einer Verbindung</translation>
    </message>
    <message>
        <source>The file on the server changed during the transfer</source>
        <translation>Die Datei auf dem Server hat sich während der Übertragung geändert</translation>
    </message>
    <message>
        <source>The server sent another part than the one asked for</source>
        <translation>Der Server hat einen anderen Teil als den angefragten gesendet</translation>
    </message>
    <message>
        <source>Receiving over %1 connections</source>
        <translation>Empfang über %1 Verbindungen</translation>
    </message>
    <message>
        <source>Conn&amp;ections per file (1 to 16):</source>
        <translation>Verbindungen &amp;je Datei (1 bis 16):</translation>
    </message>
    <message>
        <source>4 to 8 connections are faster on servers that limit the speed of each one.</source>
        <translation>4 bis 8 Verbindungen sind schneller bei Servern, die jede Verbindung einzeln bremsen.</translation>
    </message>
    <message>
        <source>Enter a number of connections from 1 to 16.</source>
        <translation>Geben Sie eine Zahl von Verbindungen zwischen 1 und 16 ein.</translation>
    </message>
    <message>
        <source>Broke off after %1 bytes (%2). Starting it again continues its file</source>
        <translation>Abgebrochen nach %1 Bytes (%2). Ein erneuter Start setzt ihre Datei fort</translation>
    </message>
    <message>
        <source>Stopped at quit after %1 bytes. Starting it again continues its file</source>
        <translation>Beim Beenden nach %1 Bytes angehalten. Ein erneuter Start setzt ihre Datei fort</translation>
    </message>
    <message>
        <source>Interrupted after %1 bytes. Starting it again continues its file</source>
        <translation>Nach %1 Bytes unterbrochen. Ein erneuter Start setzt ihre Datei fort</translation>
    </message>
    <message>
        <source>Cancelled; its file holds %1 bytes. Starting it again continues it</source>
        <translation>Abgebrochen; ihre Datei enthält %1 Bytes. Ein erneuter Start setzt sie fort</translation>
    </message>
    <message>
        <source>Cannot finish </source>
        <translation>Kann nicht abschließen: </translation>
    </message>
    <message>
        <source>the file was removed or moved while it downloaded</source>
        <translation>die Datei wurde während des Downloads entfernt oder verschoben</translation>
    </message>
    <message>
        <source>Contin&amp;ue interrupted downloads at start</source>
        <translation>&amp;Unterbrochene Downloads beim Start fortsetzen</translation>
    </message>
</context>
</TS>
