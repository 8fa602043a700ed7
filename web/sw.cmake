# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes SITE/sw.js from the service worker's TEMPLATE: "@FILES@" becomes the FILES it keeps (separated by
# commas; index.html as "./", the address the page is opened at), "@VERSION@" a hash of every file's SHA-256
# and name, so that any change to any of them makes a new worker with a new cache.
cmake_minimum_required(VERSION 3.20)    # "@FILES@" below is text, not a variable
string(REPLACE "," ";" FILES "${FILES}")
set(lines "")
set(urls "")
foreach(file ${FILES})
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND lines "${hash} ${file}\n")
    if(file STREQUAL "index.html")
        set(file "./")
    endif()
    list(APPEND urls "'${file}'")
endforeach()
string(SHA256 version "${lines}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN urls ", " urls)
file(READ ${TEMPLATE} worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "${urls}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
