# Sourced by the packaging tests: a failure counter and a scratch folder. The
# build's install manifest is put back on exit, since installing rewrites it.
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

work=$(mktemp -d)
manifest=$1/install_manifest.txt
if [[ -e $manifest ]]; then
    cp -p "$manifest" "$work/manifest.saved"
fi
cleanUp() {
    if [[ -e $work/manifest.saved ]]; then
        cp -p "$work/manifest.saved" "$manifest"
    else
        rm -f "$manifest"
    fi
    rm -rf "$work"
}
trap cleanUp EXIT
