# Sourced by the benchmark scripts: a private fontconfig set-up with generated families.

# The system's fonts plus COUNT generated one-face families in DIR, with fontconfig's cache
# built before any timed run; prints the path to give FONTCONFIG_FILE.
generated_font_set() { # dir count
    mkdir -p "$1"
    build-bench/bench/startup/make_fonts "$1/files" "$2"
    cat >"$1/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$1/files</dir>
  <cachedir>$1/cache</cachedir>
</fontconfig>
EOF
    FONTCONFIG_FILE="$1/fonts.conf" fc-cache "$1/files" >/dev/null
    echo "$1/fonts.conf"
}
