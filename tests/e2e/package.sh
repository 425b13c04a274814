#!/usr/bin/env bash
# The Debian package: it holds the program, its data and its desktop files, these
# pass the freedesktop and AppStream validators, and the program unpacked from it
# starts wherever it lies, with the board drawn.
source "$(dirname "$0")/lib.sh"

cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 ||
    { cat "$WORK/cpack.log"; fail "cpack makes the package"; finish; exit 1; }
deb=$(ls "$WORK"/pkg/krossvord_*_*.deb)
check "the package is named krossvord_<version>_<arch>.deb" \
    [ "$(basename "$deb")" = "krossvord_$(dpkg-deb -f "$deb" Version)_$(dpkg --print-architecture).deb" ]
depends=$(dpkg-deb -f "$deb" Depends)
# The sound server's client library, which the audio module links, and Qt's print
# support, which the print module links; not Qt Multimedia.
for needed in libqt6widgets6 libpulse0 libqt6printsupport6 qt6-qpa-plugins qt6-translations-l10n fonts-liberation; do
    check "the package depends on $needed" grep -q "$needed" <<<"$depends"
done
check "the package recommends qt6-wayland" grep -q qt6-wayland <<<"$(dpkg-deb -f "$deb" Recommends)"
check "the package does not need Qt Multimedia" bash -c "! grep -q multimedia <<<'$depends'"

root=$WORK/unpacked
dpkg-deb -x "$deb" "$root"
id=ru.krossvord.Krossvord
for file in bin/krossvord lib/krossvord/libkrossvord_audio.so lib/krossvord/libkrossvord_printing.so share/krossvord/Kprikl.dat share/krossvord/laser.wav share/krossvord/mamon.wav \
    share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml; do
    check "the package holds usr/$file" [ -s "$root/usr/$file" ]
done
check "the desktop entry is valid" desktop-file-validate "$root/usr/share/applications/$id.desktop"
check "the desktop entry is in Education" grep -q '^Categories=Education;' "$root/usr/share/applications/$id.desktop"
check "the desktop entry opens a file it is given" grep -q '^Exec=krossvord %f$' "$root/usr/share/applications/$id.desktop"
check "the desktop entry lists the ipuz type" grep -q '^MimeType=application/x-ipuz;$' "$root/usr/share/applications/$id.desktop"
check "the desktop entry has an action for the maker" grep -q '^Exec=krossvord --new$' "$root/usr/share/applications/$id.desktop"
check "the package holds the ipuz type" [ -s "$root/usr/share/mime/packages/$id.xml" ]
update-mime-database "$root/usr/share/mime" >/dev/null 2>&1 || true
check "the ipuz type is known by the name *.ipuz" grep -q '^50:application/x-ipuz:\*\.ipuz$' "$root/usr/share/mime/globs2"
check "the AppStream metainfo is valid" appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

# Print support, and through it the printing system's libraries, load only when the
# user prints.
check "the program does not link print support" bash -c "! ldd '$root/usr/bin/krossvord' | grep -qiE 'printsupport|cups'"

start_x
if start_app "$root/usr"; then
    screenshot "$WORK/unpacked.png"
    check "the unpacked program shows the board" [ "$("$SHOTPROBE" "$WORK/unpacked.png" pixel 25 25)" = "255 255 0" ]
    click_at 700 300 # the clue panel: with no window manager, a click gives the window the keys
    press ctrl+p
    check "Ctrl+P opens the print preview from the installed module" \
        wait_for "xdotool search --onlyvisible --name '^Печать кроссворда\$'" 20
    stop_app
else
    fail "the unpacked program opens its window"
fi
finish
