# Helpers of the CI stages (source it: . .ci/common.sh).

# expect_in_archive <archive> <path inside its top folder>...: fails unless each is there.
expect_in_archive() {
    local archive="$1" top listing path
    shift
    top="$(basename "$archive")"
    top="${top%.tar.gz}"
    top="${top%.zip}"
    listing="$(cmake -E tar tf "$archive")"
    for path in "$@"; do
        if ! grep -qxF "$top/$path" <<<"$listing"; then
            echo "$archive lacks $top/$path" >&2
            return 1
        fi
    done
}
