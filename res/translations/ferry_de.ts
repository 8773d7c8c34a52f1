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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;elect All</source>
        <translation type="unfinished"></translation>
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
        <source>Download the %1 addresses of %2 now?</source>
        <translation>Die %1 Adressen aus %2 jetzt herunterladen?</translation>
    </message>
</context>
</TS>
