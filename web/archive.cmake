# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes OUTPUT, the players' site (the folder SITE) as one archive for a web host:
# bramlo-web-VERSION/ and every file of the site in it, and nothing else. The same
# site gives the same bytes on any machine: the files in the order of their names,
# each dated SOURCE_DATE_EPOCH if it is set, otherwise the date of the last commit
# of SOURCE; owned by no one (uid and gid 0, no names), readable by all, executable by none; gzip
# without a name or a date of its own.
cmake_minimum_required(VERSION 3.20)
get_filename_component(SITE ${SITE} ABSOLUTE)
get_filename_component(OUTPUT ${OUTPUT} ABSOLUTE)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C ${SOURCE} log -1 --format=%ct OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE no_commit ERROR_QUIET)
    if(no_commit OR NOT epoch)
        message(FATAL_ERROR "No date for the archive's files: set SOURCE_DATE_EPOCH (${SOURCE} is no git clone)")
    endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is no date in seconds: ${epoch}")
endif()
get_filename_component(name ${OUTPUT} NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" top ${name})
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
if(NOT files)
    message(FATAL_ERROR "${SITE} is empty: build the target site first")
endif()
foreach(file ${files})
    if(IS_DIRECTORY ${SITE}/${file})
        message(FATAL_ERROR "The site is one folder of files, but holds the folder ${file}")
    endif()
endforeach()
execute_process(COMMAND tar --create --format=gnu --sort=name --mtime=@${epoch} --owner=0 --group=0
                        --numeric-owner --mode=u=rw,go=r --transform=s|^|${top}/| --directory=${SITE} -- ${files}
                COMMAND gzip -9 --no-name
                OUTPUT_FILE ${OUTPUT}.part RESULTS_VARIABLE results)
if(NOT results STREQUAL "0;0")
    file(REMOVE ${OUTPUT}.part)
    message(FATAL_ERROR "tar or gzip failed (${results})")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
list(LENGTH files count)
message(STATUS "Wrote ${OUTPUT}: the ${count} files of the site in ${top}/")
