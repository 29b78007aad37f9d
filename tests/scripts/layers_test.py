"""scripts/layers on a small tree of its own, with one include planted in each run, and on the project's tree."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

project = Path(__file__).resolve().parents[2]
layers = project / "scripts" / "layers"

# A family over a base, as the policies stand over the policy frame, and the sample company over both, where the
# tests stand; the family shares the files of its own folder between two subfolders that do not include each other.
architecture = """# Architecture

    src/sample/   the sample company
    src/family/   a family, below
    src/base/     what everything stands on

    src/family/one/   the first policy    \\  neither includes
    src/family/two/   the second policy   /  the other
"""

files = ["src/sample/sample.h", "src/family/shared.h", "src/family/one/one.h", "src/family/two/two.h", "src/base/base.h",
         "src/base/header_only.h", "tests/base/base_test.cpp"]


def run_on(planted_in, include):
    with tempfile.TemporaryDirectory() as folder:
        tree = Path(folder)
        (tree / "docs").mkdir()
        (tree / "docs" / "architecture.md").write_text(architecture, encoding="utf-8")
        for file in files:
            (tree / file).parent.mkdir(parents=True, exist_ok=True)
            (tree / file).write_text("#pragma once\n", encoding="utf-8")
        with (tree / planted_in).open("a", encoding="utf-8") as text:
            text.write(f'#include "{include}"\n')
        return subprocess.run([sys.executable, str(layers), str(tree)], capture_output=True, text=True)


class Layers(unittest.TestCase):
    def test_an_include_fails_where_it_points_up_or_sideways_from_the_folder_its_file_sits_in(self):
        cases = [
            # planted in, include, why it fails (None: it passes)
            ("src/family/shared.h", "family/one/one.h", "src/family/one/ stands above the files of src/family/ itself"),
            ("src/family/one/one.h", "family/shared.h", None),
            ("src/family/one/one.h", "family/two/two.h", "src/family/two/ stands beside src/family/one/"),
            ("src/family/one/one.h", "base/base.h", None),
            ("src/base/header_only.h", "sample/sample.h", "src/sample/ stands above src/base/"),
            ("src/base/header_only.h", "base/base.h", None),
            ("tests/base/base_test.cpp", "family/one/one.h", None),
        ]
        for planted_in, include, why in cases:
            with self.subTest(planted_in=planted_in, include=include):
                result = run_on(planted_in, include)
                if why is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(f"{planted_in}:2: includes {include}, but {why}", result.stderr)

    def test_the_project_keeps_its_layers(self):
        result = subprocess.run([sys.executable, str(layers)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
