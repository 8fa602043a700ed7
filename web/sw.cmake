# Writes SITE/sw.js from the service worker's TEMPLATE: "@FILES@" becomes the
# FILES of the site that it keeps (given separated by commas; index.html as
# "./", the address the page is opened at), "@VERSION@" the first 16 hex digits
# of the SHA-256 of the lines "<SHA-256 of the file> <file>\n" of the FILES in
# their order, so that any change to any of them makes a new worker with a new cache.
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
