#!/usr/bin/env python3
"""Turns the QString texts of res/*Strings.h into TrText entries that lupdate finds.

Texts that are not words for people (sound names, formats the program parses, file names,
separators, addresses) stay QStrings; they are listed in KEEP. Run it after adding texts.
"""
import pathlib
import re
import sys

KEEP = {
    "szAppTitle", "szDefaultSoundFile", "szNumberPrefixFormat", "szIndexNameSuffix",
    "szFallbackName", "szTimeSpanFormat", "szDoneSound", "szProxyFormat", "szElapsedInitial",
    "szDatePaneFormat", "szTimePaneFormat", "szAboutSoundA", "szAboutSoundB", "szLineBreak",
    "szSuffixSeparators", "szDefaultPrefix", "szAddedSound", "szRejectedSound", "szSoundDefExt",
    "szQueueFileExt", "szScheduleMarker", "szScheduleFormat", "szLogSeparator",
    "szPathWidthSample", "szPercentFormat", "szRateFormat",
    "szNetReasonFormat", "szNotifyFailure", "szProxyFormat",
}

DEFINITION = re.compile(
    r'inline const QString (sz\w+)\s*=\s*QStringLiteral\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\);', re.S)


def convert(text):
    def replace(match):
        name, literal = match.group(1), match.group(2).rstrip()
        if name in KEEP or name.startswith("szTopicLinkUrl"):
            return match.group(0)
        return f'inline constexpr TrText {name}{{QT_TRANSLATE_NOOP("Strings", {literal})}};'
    out = DEFINITION.sub(replace, text)
    if out != text and '#include "res/TrText.h"' not in out:
        out = out.replace("#include <QString>\n", '#include <QString>\n\n#include "res/TrText.h"\n', 1)
    return out


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    for header in sorted((root / "res").glob("*Strings.h")):
        text = header.read_text()
        out = convert(text)
        if out != text:
            header.write_text(out)
            print(f"converted {header}")


if __name__ == "__main__":
    main()
