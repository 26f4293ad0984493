"""Runs scripts/check-type-homes on small trees written for each case."""
import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-type-homes")
loader = importlib.machinery.SourceFileLoader("check_type_homes", SCRIPT)
spec = importlib.util.spec_from_loader(loader.name, loader)
check_type_homes = importlib.util.module_from_spec(spec)
loader.exec_module(check_type_homes)

# A record with its bodies beside it, a template, a nested type and a name
# that two namespaces declare.
TREE = {
    "src/low/record.h": "namespace game::low {\n"
                        "struct record_t final : base_t {\n"
                        "  struct part_t { int size() const; };\n"
                        "  void run();\n"
                        "  bool operator==(const record_t&) const;\n"
                        "};\n"
                        "template <class T> class box_t { T get(); };\n"
                        "}\n",
    "src/low/record.cpp": "#include \"low/record.h\"\n"
                          "namespace game::low {\n"
                          "void record_t::run() { if (true) { helper::call(); } }\n"
                          "int record_t::part_t::size() const { return 0; }\n"
                          "bool record_t::operator==(const record_t&) const = default;\n"
                          "template <class T> T box_t<T>::get() { return T{}; }\n"
                          "}\n",
    "src/high/play.h": "namespace game::high {\nstruct record_t;\nclass record_t { void run(); };\n}\n",
    "src/high/play.cpp": "// low::record_t::run() { in a comment }\n"
                         "namespace game::high {\n"
                         "void record_t::run() { const char* text = \"low::record_t::run() {\"; }\n"
                         "void play(low::record_t& record) { record.run(); }\n"
                         "}\n",
}


def run(changes, allowed=frozenset()):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**TREE, **changes}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return check_type_homes.check(root, set(allowed))


class CheckTypeHomes(unittest.TestCase):
    def test_cases(self):
        split = "namespace game::low {\nvoid record_t::run() {}\n}\n"
        cases = [
            ("every body at home", {}, set(), []),
            ("a body in another folder", {"src/high/low_play.cpp": split}, set(),
             ["src/high/low_play.cpp: defines game::low::record_t::run, but game::low::record_t "
              "is declared in src/low/"]),
            ("a qualified name resolved from the enclosing namespace",
             {"src/high/low_play.cpp": "namespace game::high {\n}\nnamespace game {\n"
                                       "int low::record_t::part_t::size() const { return 1; }\n}\n"}, set(),
             ["src/high/low_play.cpp: defines game::low::record_t::part_t::size, but "
              "game::low::record_t::part_t is declared in src/low/"]),
            ("a template's body in another folder",
             {"src/high/box.cpp": "namespace game::low {\ntemplate <class T>\nT box_t<T>::get() { return {}; }\n}\n"},
             set(), ["src/high/box.cpp: defines game::low::box_t::get, but game::low::box_t is declared in src/low/"]),
            ("a defaulted member in another folder",
             {"src/high/eq.cpp": "namespace game::low {\n"
                                 "bool record_t::operator==(const record_t&) const = default;\n}\n"}, set(),
             ["src/high/eq.cpp: defines game::low::record_t::operator==, but game::low::record_t "
              "is declared in src/low/"]),
            ("an allowed split", {"src/high/low_play.cpp": split}, {("game::low::record_t", "src/high")}, []),
            ("an allowed split that is gone", {}, {("game::low::record_t", "src/high")},
             ["allowed split game::low::record_t in src/high/ no longer occurs; drop it from ALLOWED"]),
            ("a library's type", {"src/high/lib.cpp": "void std_thing_t::run() {}\n"}, set(), []),
        ]
        for name, changes, allowed, expected in cases:
            with self.subTest(name):
                self.assertEqual(run(changes, allowed), expected)


if __name__ == "__main__":
    sys.argv[1:] = []
    unittest.main()
