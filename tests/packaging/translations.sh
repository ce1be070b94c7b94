#!/usr/bin/env bash
# Every text in the sources has a finished translation in every .ts file, with
# the same %1, %2... and %n as its source text: lupdate runs over the sources
# into a copy of each file, and a text it adds or that is left unfinished fails.
# Usage: translations.sh SOURCE_DIR LUPDATE
set -euo pipefail
source_dir=$1
lupdate=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for ts in "$source_dir"/translations/*.ts; do
    copy="$tmp/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent -no-obsolete -locations none "$source_dir/src" -ts "$copy"
    python3 - "$copy" "$(basename "$ts")" <<'PY' || status=1
import re, sys
import xml.etree.ElementTree as ET
path, name = sys.argv[1:]
failed = False
for context in ET.parse(path).getroot().iter('context'):
    for message in context.iter('message'):
        source = message.findtext('source')
        where = f"{name}: {context.findtext('name')}: {source!r}"
        translation = message.find('translation')
        if translation.get('type') in ('unfinished', 'vanished', 'obsolete'):
            print(f"{where}: {translation.get('type')}")
            failed = True
            continue
        forms = [f.text or '' for f in translation.iter('numerusform')] or [translation.text or '']
        wanted = sorted(set(re.findall(r'%(?:\d+|n)', source)))
        for form in forms:
            if sorted(set(re.findall(r'%(?:\d+|n)', form))) != wanted:
                print(f"{where}: {form!r} does not keep {' '.join(wanted)}")
                failed = True
sys.exit(1 if failed else 0)
PY
done
exit $status
