# Installs the Debian packages the build needs. Sourced by play.sh and test.sh:
#   need_packages PACKAGE...
# As root the missing ones are installed with apt-get; otherwise the one
# command that installs them is printed and the script stops.

missing_packages() {
    local p status
    for p in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        [[ "$status" == "install ok installed" ]] || echo "$p"
    done
}

need_packages() {
    local missing
    missing=$(missing_packages "$@" | tr '\n' ' ')
    missing=${missing% }
    [[ -z "$missing" ]] && return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "These Debian packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y $missing" >&2
        echo "then run $0 again." >&2
        exit 1
    fi
    echo "Installing $missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    # The package lists may be old or absent on a fresh machine: update only
    # when the first try fails.
    # shellcheck disable=SC2086
    if ! apt-get install -y --no-install-recommends $missing; then
        apt-get update
        apt-get install -y --no-install-recommends $missing
    fi
}

# Packages for building and playing the game.
PLAY_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libpng-dev)
# And for the tests and benchmarks: GoogleTest, an X server, a mouse robot,
# screenshots, a window manager (the window keeps its place between runs).
# desktop-file-utils and appstream check the installed desktop files;
# stress-ng loads every core while scripts/soak.sh repeats the tests.
TEST_PACKAGES=("${PLAY_PACKAGES[@]}" libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick desktop-file-utils appstream openbox
    stress-ng)
# The web build (scripts/web.sh), and its browser test.
WEB_PACKAGES=(emscripten python3)
# Node and npm count when their commands are there (a machine may have them
# from elsewhere; Debian's own are new enough).
WEB_TEST_PACKAGES=(chromium)
need_node_and_npm() {
    command -v node >/dev/null || need_packages nodejs
    command -v npm >/dev/null || need_packages npm
}
# And for scripts/fuzz.sh: clang with libFuzzer and the sanitizers' runtimes.
FUZZ_PACKAGES=(cmake make g++ pkg-config libpng-dev libgtest-dev clang libclang-rt-dev)

jobs_for_build() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    echo "$n"
}
