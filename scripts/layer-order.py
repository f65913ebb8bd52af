#!/usr/bin/env python3
"""Checks the #include lines of src/ against the order of the layers.

Each folder may include itself and the folders listed for it, nothing else; outside gui/
(and main.cpp, which starts the window) no file includes Qt. Prints one line per include
that breaks the order and exits 1 when there is any.

    scripts/layer-order.py [src-folder]
"""
import pathlib
import re
import sys

ENGINE_FILES = {"setup", "roster", "motif", "fight"}
BELOW = {
    "text": set(),
    "platform": {"text"},
    "app": {"text", "platform"},
    # The four engine files sit side by side and do not include each other, with one
    # exception: fight.def belongs to the motif and is found through its system.def.
    "setup": {"text", "platform", "app"},
    "roster": {"text", "platform", "app"},
    "motif": {"text", "platform", "app"},
    "fight": {"text", "platform", "app", "motif"},
    "preview": {"text", "platform", "app"} | ENGINE_FILES,
    "gui": {"text", "platform", "app", "preview"} | ENGINE_FILES,
    # The whole program put together, and the command-line check that builds one.
    "compose": {"text", "platform", "app", "preview"} | ENGINE_FILES,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT = re.compile(r"^Q[A-Za-z]*(/|$)")


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src)
        layer = rel.parts[0] if len(rel.parts) > 1 else None
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2)
            where = f"src/{rel}:{number}"
            if layer is None:
                continue  # main.cpp puts the program together from every layer
            if QT.match(name) and layer != "gui":
                yield f"{where}: {layer}/ includes Qt ({name}); only gui/ may"
                continue
            target = name.split("/")[0] if m.group(1) == '"' and "/" in name else None
            if target is None or target == layer:
                continue
            if layer not in BELOW:
                yield f"{where}: the folder {layer}/ is in no layer"
            elif target not in BELOW:
                yield f"{where}: {layer}/ includes {name}, which is in no layer"
            elif target not in BELOW[layer]:
                yield f"{where}: {layer}/ includes {name}, against the layer order"


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "src"
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    if not src.is_dir():
        print(f"no such folder: {src}", file=sys.stderr)
        return 2
    found = list(problems(src))
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
