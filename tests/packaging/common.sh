# Sourced by the packaging tests: a failure counter and a scratch folder. The
# build's install manifest and install record are put back on exit, since
# installing rewrites them.
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

work=$(mktemp -d)
saved=("$1/install_manifest.txt" "$1/install_record.txt")
for file in "${saved[@]}"; do
    if [[ -e $file ]]; then
        cp -p "$file" "$work/$(basename "$file").saved"
    fi
done
cleanUp() {
    local file
    for file in "${saved[@]}"; do
        if [[ -e $work/$(basename "$file").saved ]]; then
            cp -p "$work/$(basename "$file").saved" "$file"
        else
            rm -f "$file"
        fi
    done
    rm -rf "$work"
}
trap cleanUp EXIT
