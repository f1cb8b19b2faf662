#!/usr/bin/env python3
"""The named-ID generator's rules on small layouts, and the report of its build check."""

import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                    "make_named_ids.py")

FIRST = """<SOUI name="hostName">
  <root>
    <tabctrl name="tabs"/>
    <!-- <button name="commented" id="7"/> -->
    <include src="layout:second"/>
    <window name="kb" id="12"><button name="inner"/></window>
    <button name="tabs" id="99"/>
  </root>
</SOUI>"""
SECOND = """<include name="secondRoot">
  <window name="Zed"/><window name="inner" id="3"/><window name="later"/>
</include>"""


class MakeNamedIdsTest(unittest.TestCase):
    def run_tool(self, expectation=None):
        with tempfile.TemporaryDirectory() as tmp:
            paths = []
            for name, text in (("first", FIRST), ("second", SECOND)):
                path = os.path.join(tmp, name + ".xml")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                paths += ["--layout", "%s=%s" % (name, path)]
            args = [sys.executable, TOOL] + paths + ["--out", tmp]
            if expectation is not None:
                expect = os.path.join(tmp, "expected")
                with open(expect, "w", encoding="utf-8") as f:
                    f.write(expectation)
                args += ["--expect", expect]
            result = subprocess.run(args, capture_output=True, text=True)
            table = ""
            if os.path.exists(os.path.join(tmp, "namedids.cpp")):
                with open(os.path.join(tmp, "namedids.cpp"), encoding="utf-8") as f:
                    table = f.read()
            return result, table

    def test_rules_and_order(self):
        result, table = self.run_tool()
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = [line.strip() for line in table.splitlines() if line.strip().startswith("{L")]
        # Roots, comments and include targets are skipped; the first occurrence wins; an id
        # attribute gives the id; the order is by UTF-16 code units (upper case first).
        self.assertEqual(rows, [
            '{L"Zed", 65538},',
            '{L"_name_start", 65535},',
            '{L"inner", 65537},',
            '{L"kb", 12},',
            '{L"later", 65539},',
            '{L"tabs", 65536},',
        ])
        self.assertIn("g_namedIdCount = 6;", table)

    def test_check_names_the_first_difference_and_its_layout(self):
        good = ("Zed 65538-65539 second\n_name_start 65535 -\ninner 65537 first\n"
                "kb 12 first\nlater 65536-65539 second\ntabs 65536 first\n")
        result, table = self.run_tool(good)
        self.assertEqual(result.returncode, 0, result.stderr)
        cases = [
            (good.replace("kb 12 first", "kb 13 first"), "'kb' in LAYOUT:first has id 12, expected 13"),
            (good.replace("inner 65537 first", "inner 65537 second"),
             "'inner' comes first from LAYOUT:first, expected from LAYOUT:second"),
            (good.replace("later 65536-65539 second\n", ""),
             "'later' in LAYOUT:second (id 65539) is not in the table"),
            (good + "zz 65540 second\n", "'zz' is missing (expected from LAYOUT:second)"),
        ]
        for expectation, first in cases:
            result, table = self.run_tool(expectation)
            self.assertEqual(result.returncode, 1)
            self.assertIn("first: " + first, result.stderr)
            self.assertEqual(table, "")


if __name__ == "__main__":
    unittest.main()
