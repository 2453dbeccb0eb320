#!/usr/bin/env bash
# Builds the Debian package from the current build and checks it without
# installing it: the files it holds, the AppStream metainfo (appstreamcli) and
# the desktop entry (desktop-file-validate), the extracted tavoru-cli (help,
# and searches on a file:// mirror of the real data that keep their files in
# the XDG folders of a home folder of their own), and lintian.
# Arguments: cpack command, build folder, folder of the real archives, version.
set -euo pipefail
cpack="$1" build="$2" archives="$3" version="$4"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && "$cpack" -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb="$work/cpack/tavoru_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/cpack"; fail "no package named $(basename "$deb")"; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/tavoru usr/bin/tavoru-cli \
            usr/share/tavoru/LICENSE.TXT usr/share/tavoru/images/TAVORU.png \
            usr/share/tavoru/municipality_changes/LICENSE usr/share/tavoru/municipality_changes/changes.csv \
            usr/share/applications/tavoru.desktop usr/share/icons/hicolor/512x512/apps/tavoru.png \
            usr/share/metainfo/org.example.tavoru.metainfo.xml \
            usr/share/man/man1/tavoru-cli.1.gz usr/share/man/man1/tavoru.1.gz \
            usr/share/doc/tavoru/copyright usr/share/doc/tavoru/changelog.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
[ "$(readlink "$root/usr/share/tavoru/VLGothic/VL-PGothic-Regular.ttf")" = \
  ../../fonts/truetype/vlgothic/VL-PGothic-Regular.ttf ] || fail "the font is not a link to fonts-vlgothic's copy"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no library dependencies: $(dpkg-deb -f "$deb" Depends)"
zcat "$root/usr/share/man/man1/tavoru-cli.1.gz" | grep -q -- 'to\\-zipcode' || fail "the man page lacks the options"

# Both validators print nothing worse than success: a hint or warning fails too.
appstreamcli validate --no-net --pedantic --no-color "$root/usr/share/metainfo/org.example.tavoru.metainfo.xml" \
  >"$work/appstream.txt" 2>&1 || { cat "$work/appstream.txt"; fail "appstreamcli validate"; }
desktop-file-validate "$root/usr/share/applications/tavoru.desktop" >"$work/desktop.txt" 2>&1 &&
  [ ! -s "$work/desktop.txt" ] || { cat "$work/desktop.txt"; fail "desktop-file-validate"; }

# The programs run as an installed user's would, never in the real home.
export HOME="$work/home"
unset XDG_CACHE_HOME XDG_STATE_HOME XDG_DATA_HOME TAVORU_DATA_DIR TAVORU_MAX_AGE_HOURS

"$root/usr/bin/tavoru-cli" --help >"$work/help.txt" || fail "tavoru-cli --help"
grep -q '^Usage: tavoru-cli' "$work/help.txt" || fail "unexpected help text: $(head -3 "$work/help.txt")"

# The download site's layout, served from a folder.
site="$work/site"
mkdir -p "$site/zipcode/dl/utf/zip" "$site/zipcode/dl/jigyosyo/zip" "$work/run"
cp "$archives/utf_ken_all.zip" "$site/zipcode/dl/utf/zip/"
cp "$archives/jigyosyo.zip" "$site/zipcode/dl/jigyosyo/zip/"
printf 'address\n東京都千代田区千代田1-1\n' >"$work/in.csv"
(cd "$work/run" && TAVORU_DOWNLOAD_BASE_URL="file://$site" \
  "$root/usr/bin/tavoru-cli" --to-zipcode --quiet --input "$work/in.csv" --output "$work/out.csv") ||
  fail "the search exited with $?"
expected=$'row,zipcode,address\n1,100-0001,東京都千代田区千代田1-1'
[ "$(cat "$work/out.csv")" = "$expected" ] || fail "unexpected search result: $(cat "$work/out.csv")"
# Nothing is left in the folder the search ran in; the files are in the XDG folders.
[ -z "$(ls -A "$work/run")" ] || fail "the search left files in its folder: $(ls -A "$work/run")"
for file in .cache/tavoru/zipcode/previous/utf_ken_all.csv .local/state/tavoru/TAVORU.log .local/share/tavoru; do
  [ -e "$HOME/$file" ] || fail "no ~/$file after the search"
done
# The shared copy serves an offline search in another folder, and --update refreshes it.
mkdir "$work/run2"
(cd "$work/run2" && "$root/usr/bin/tavoru-cli" --to-zipcode --offline --quiet --input "$work/in.csv" \
  --output "$work/out2.csv") || fail "the offline search exited with $?"
[ "$(cat "$work/out2.csv")" = "$expected" ] || fail "unexpected offline result: $(cat "$work/out2.csv")"
TAVORU_DOWNLOAD_BASE_URL="file://$site" "$root/usr/bin/tavoru-cli" --update --quiet >"$work/update.txt" ||
  fail "--update exited with $?"
grep -q '^住所の郵便番号データ：' "$work/update.txt" || fail "unexpected --update output: $(cat "$work/update.txt")"

# Lintian reads only the package; errors fail, kept warnings are listed in the README.
lintian --fail-on error "$deb" || fail "lintian found errors"
echo "package $(basename "$deb") checked"
