#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The release archive of the players' site (web/archive.cmake): every file
of the site and nothing else under bramlo-web-VERSION/, byte for byte, each
dated, owned and readable alike; and the same bytes again from the same site
whatever its files' own dates.

    test_site_archive.py SITE_FOLDER TEST_SITE_FOLDER ARCHIVE_SCRIPT VERSION [CMAKE]
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

SITE = TEST_SITE = SCRIPT = VERSION = None
CMAKE = "cmake"
EPOCH = 1700000000


def archive(site, output, epoch=EPOCH):
    subprocess.run([CMAKE, "-DSITE=" + site, "-DOUTPUT=" + output, "-DSOURCE=" + site, "-P", SCRIPT],
                   check=True, stdout=subprocess.DEVNULL, env=dict(os.environ, SOURCE_DATE_EPOCH=str(epoch)))
    with open(output, "rb") as f:
        return f.read()


class ArchiveTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="bramlo-archive-")
        self.output = os.path.join(self.folder, "bramlo-web-%s.tar.gz" % VERSION)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_every_file_of_the_players_site_and_no_other(self):
        archive(SITE, self.output)
        top = "bramlo-web-" + VERSION
        site_files = sorted(os.listdir(SITE))
        self.assertIn("index.html", site_files)
        self.assertFalse([f for f in site_files if f.startswith("test_")], "the players' site holds a test file")
        with tarfile.open(self.output) as tar:
            members = tar.getmembers()
            self.assertEqual([m.name for m in members], ["%s/%s" % (top, f) for f in site_files])
            for member in members:
                with self.subTest(member=member.name):
                    self.assertTrue(member.isfile())
                    self.assertEqual((member.mtime, member.uid, member.gid, member.uname, member.gname),
                                     (EPOCH, 0, 0, "", ""))
                    self.assertEqual(member.mode, 0o644)
                    with open(os.path.join(SITE, os.path.basename(member.name)), "rb") as f:
                        self.assertEqual(tar.extractfile(member).read(), f.read())
        # The test build's own files are not the players': its archive differs in its list.
        self.assertNotEqual(sorted(os.listdir(TEST_SITE)), site_files)

    def test_the_same_site_gives_the_same_bytes(self):
        first = archive(SITE, self.output)
        copy = os.path.join(self.folder, "site")
        shutil.copytree(SITE, copy)
        for name in os.listdir(copy):
            os.utime(os.path.join(copy, name), (EPOCH + 12345, EPOCH + 12345))
        self.assertEqual(hashlib.sha256(archive(copy, self.output)).hexdigest(), hashlib.sha256(first).hexdigest())
        self.assertNotEqual(archive(copy, self.output, EPOCH + 1), first, "the archive ignores SOURCE_DATE_EPOCH")


if __name__ == "__main__":
    SITE, TEST_SITE, SCRIPT, VERSION = sys.argv[1:5]
    CMAKE = sys.argv[5] if len(sys.argv) > 5 else CMAKE
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[6:])
