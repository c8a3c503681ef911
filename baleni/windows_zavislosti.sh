#!/usr/bin/env bash
# windows_zavislosti.sh PRACE
#
# Builds the Windows (x64, MinGW-w64) dependencies from Debian 12's own source packages into PRACE/prefix:
# Qt 6.4.2 (Core, Gui, Widgets, PrintSupport, Xml, Test; shared DLLs, Qt's own zlib, PCRE2, HarfBuzz, FreeType,
# PNG and JPEG; no SQL, network, D-Bus, OpenGL or tablet support), Botan 2.19.3 (only the modules the programs
# call; static), libzip 1.7.3 and zlib 1.2.13 (static). About an hour on two cores. The same steps made the
# prebuilt archive deps-mingw64.tar.xz that baleni/windows.sh prefers when it is present. Needs the cross
# compiler, cmake, ninja, the system's Qt 6.4.2 tools (moc, rcc, uic) and dpkg-dev (./dev windows installs them).
set -euo pipefail
baleni=$(cd "$(dirname "$0")" && pwd)
prace=$(realpath -m "${1:?Použití: windows_zavislosti.sh PRACE}")
prefix=$prace/prefix
mkdir -p "$prefix/include" "$prefix/lib"
toolchain=$baleni/../cmake/mingw-w64.cmake
export VELORIN_WINDOWS_PREFIX=$prefix

zdroj() { # balicek=verze slozka: the unpacked source tree
    "$baleni/zdrojovy_balicek.sh" "$1" "$prace/$2" && echo "$prace/$2/strom"
}

# zlib: the Debian source lacks win32/ (the DLL's resource file), so only the static library is built.
z=$(zdroj "zlib=$(dpkg-query -W -f='${source:Version}' zlib1g)" zlib)
cmake -S "$z" -B "$prace/zlib-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
cmake --build "$prace/zlib-build" --target zlibstatic
cp "$z/zlib.h" "$prace/zlib-build/zconf.h" "$prefix/include/"
cp "$prace/zlib-build/libzlibstatic.a" "$prefix/lib/libz.a"

z=$(zdroj "libzip=$(dpkg-query -W -f='${source:Version}' libzip4)" libzip)
cmake -S "$z" -B "$prace/libzip-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DBUILD_TOOLS=OFF \
    -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake --build "$prace/libzip-build" && cmake --install "$prace/libzip-build"

z=$(zdroj "botan=$(dpkg-query -W -f='${source:Version}' libbotan-2-dev)" botan)
(cd "$z" &&
    python3 configure.py --os=mingw --cpu=x86_64 --cc=gcc --cc-bin=x86_64-w64-mingw32-g++-posix \
        --ar-command=x86_64-w64-mingw32-ar --prefix="$prefix" --disable-shared-library --minimized-build \
        --enable-modules=blowfish,cfb,md5,sha2_32,base64,hex,system_rng --without-documentation &&
    make -j"$(nproc)" libs && make install)

z=$(zdroj "qt6-base=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)" qt)
# Qt 6.4.2's Windows platform plugin calls the dynamic-GL context also when OpenGL is off: guard that call.
sed -i '/^static inline bool isSoftwareGl()/,/^}/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
    "$z/src/plugins/platforms/windows/qwindowswindow.cpp"
cmake -S "$z" -B "$prace/qt-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_tabletevent=OFF
cmake --build "$prace/qt-build" -j"$(nproc)" && cmake --install "$prace/qt-build"

rm -f "$prefix/bin/botan.exe"
x86_64-w64-mingw32-strip --strip-unneeded "$prefix"/bin/*.dll "$prefix"/plugins/*/*.dll
