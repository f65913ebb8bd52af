#!/usr/bin/env python3
"""Checks the #include lines of src/ against the order of the layers.

Each folder may include itself and the folders listed for it, nothing else; outside gui/
(and main.cpp, which starts the window) no file includes Qt. Only platform/ and gui/ touch
the file system: elsewhere, a file stream, std::filesystem or a POSIX file call (by its
header or by the call) is refused. Prints one line per include or call that breaks the
order and exits 1 when there is any.

    scripts/layer-order.py [src-folder]
"""
import pathlib
import re
import sys

ENGINE_FILES = {"setup", "roster", "motif", "fight"}
CORE = {"text", "formats", "i18n", "platform", "app"}
BELOW = {
    "text": set(),
    # One codec per file: bytes to a document and back, nothing else.
    "formats": {"text"},
    # The caption catalogue.
    "i18n": {"text"},
    "platform": {"text"},
    "app": {"text", "formats", "i18n", "platform"},
    # The four engine files sit side by side and do not include each other, with one
    # exception: fight.def belongs to the motif and is found through its system.def.
    "setup": CORE,
    "roster": CORE,
    "motif": CORE,
    "fight": CORE | {"motif"},
    "preview": CORE | ENGINE_FILES,
    # Installing characters, stages, fonts and motifs from archives.
    "install": CORE | ENGINE_FILES,
    "gui": CORE | {"preview", "install"} | ENGINE_FILES,
    # The whole program put together, and the command-line check that builds one.
    "compose": CORE | {"preview", "install"} | ENGINE_FILES,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT = re.compile(r"^Q[A-Za-z]*(/|$)")

# The file system belongs to platform/ (and to the toolkit in gui/): everything else reads
# and writes through platform/files.h and its neighbours, which resolve letter case, keep
# the engine folder's confinement and fail in one way (IoError).
FILE_SYSTEM_LAYERS = {"platform", "gui"}
FILE_SYSTEM_HEADERS = {
    "fstream", "filesystem", "cstdio", "stdio.h", "fcntl.h", "unistd.h", "dirent.h",
    "sys/stat.h", "sys/types.h", "sys/mman.h", "sys/statvfs.h",
}
FILE_SYSTEM_CALLS = [
    # Global POSIX calls, written as ::name( as this code base writes them.
    re.compile(r"(?<![\w:>.)\]])::\s*(open|openat|creat|close|read|pread|write|pwrite|lseek"
               r"|stat|lstat|fstat|access|unlink|rename|remove|mkdir|rmdir|realpath|readlink"
               r"|symlink|link|chmod|chdir|getcwd|opendir|readdir|closedir|mmap|truncate"
               r"|ftruncate|fsync)\s*\("),
    # The C library's and the standard library's own.
    re.compile(r"\b(fopen|freopen|fdopen|tmpfile|popen|opendir)\s*\("),
    re.compile(r"\bstd::(ifstream|ofstream|fstream|filebuf|filesystem|rename|tmpnam)\b"),
]
# A file outside those layers that has a good reason to touch the file system, with the
# reason. None has one now.
FILE_SYSTEM_ALLOWED = {}
COMMENT = re.compile(r"//.*$")
STRING = re.compile(r'"(?:\\.|[^"\\])*"')


def strip_comments(line, in_comment):
    """The code of a line without its comments; whether a block comment is still open."""
    code = ""
    while line:
        if in_comment:
            end = line.find("*/")
            if end < 0:
                return code, True
            line = line[end + 2:]
            in_comment = False
            continue
        start = line.find("/*")
        if start < 0:
            break
        code += line[:start]
        line = line[start + 2:]
        in_comment = True
    return COMMENT.sub("", code + line), in_comment


def file_system_use(code, include):
    """What a line of code does with the file system, or None."""
    if include:
        name = include.group(2)
        if include.group(1) == "<" and name in FILE_SYSTEM_HEADERS:
            return f"includes <{name}>, which touches the file system"
        return None
    code = STRING.sub('""', code)
    for call in FILE_SYSTEM_CALLS:
        found = call.search(code)
        if found:
            return f"touches the file system ({found.group(0).rstrip('( ')})"
    return None


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src)
        layer = rel.parts[0] if len(rel.parts) > 1 else None
        checks_file_system = (
            layer not in FILE_SYSTEM_LAYERS and rel.as_posix() not in FILE_SYSTEM_ALLOWED
        )
        in_comment = False
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            where = f"src/{rel}:{number}"
            code, in_comment = strip_comments(line, in_comment)
            m = INCLUDE.match(code)
            if checks_file_system:
                used = file_system_use(code, m)
                if used:
                    yield f"{where}: {layer or 'src'}/ {used}; only platform/ and gui/ may"
                    continue
            if not m:
                continue
            name = m.group(2)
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
