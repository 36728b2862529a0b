#!/usr/bin/env python3
"""Fails when the update step can reach code that acts on the world.

Starts from every object of the handler libraries and adds, as the linker
would, each object of the libraries they link that defines a symbol still
undefined. Any symbol that the resulting set leaves to the system (file
streams, file system calls, the environment, the time zone, the clock, SQLite,
libcurl, zstd, zlib, sockets, processes, standard output), and any of our own
functions that no pure library defines (they live in the libraries that act),
is reported with the chain of objects that reaches it.

Code can also reach the world without naming it: through a function pointer
or an object that the side that acts stores in a global of the pure side at
start-up. So every writable global that the set defines (data, bss and
thread-local sections) is reported too, unless the allow file lists it as
state no one outside sets (a table built once, a scratch buffer).

usage: pure_update_check.py --handlers LIB... --libs LIB... [--allow FILE]
"""

import argparse
import os
import re
import subprocess
import sys
from collections import deque

# Patterns over demangled names of symbols the handler side may not use.
FORBIDDEN = [
    (r"^std::basic_(i|o|)fstream<", "file stream"),
    (r"^std::basic_filebuf<", "file stream"),
    (r"^std::__basic_file<", "file stream"),
    (r"^(fopen|fopen64|freopen|fdopen|open|open64|openat|openat64|__open_2|__open64_2|creat|opendir|fdopendir)$",
     "file open"),
    (r"^std::filesystem::(__cxx11::)?(status|symlink_status|exists|is_empty|create_director|create_.*link|remove"
     r"|rename|copy|(recursive_)?directory_iterator|temp_directory_path|current_path|file_size|last_write_time"
     r"|permissions|read_symlink|canonical|weakly_canonical|absolute|relative|proximate|space|resize_file"
     r"|equivalent|hard_link_count)", "file system"),
    (r"^(stat|stat64|lstat|lstat64|fstat|fstat64|__xstat|__xstat64|__lxstat|__lxstat64|statx|access|faccessat"
     r"|mkdir|mkdirat|unlink|unlinkat|rmdir|rename|renameat|readlink|realpath|chmod|fchmod|fsync)$",
     "file system"),
    (r"^(getenv|secure_getenv)$", "environment"),
    (r"^(localtime|localtime_r|localtime64|localtime64_r|__localtime64_r|mktime|mktime64|timelocal|tzset|ctime"
     r"|ctime_r|strftime|strftime_l|__strftime_l|wcsftime)$", "time zone"),
    (r"^std::chrono::(current_zone|locate_zone|get_tzdb|get_tzdb_list|reload_tzdb|tzdb|time_zone::)",
     "time zone"),
    (r"^(time|clock_gettime|gettimeofday|__clock_gettime64|clock)$", "clock"),
    (r"^std::chrono::(_V2::)?(system_clock|steady_clock|high_resolution_clock)::now\(\)", "clock"),
    (r"^(getrandom|getentropy|rand|random|srand|arc4random\w*)$|^std::random_device::", "randomness"),
    (r"^sqlite3_", "SQLite"),
    (r"^curl_", "libcurl"),
    (r"^ZSTD_", "zstd"),
    (r"^(compress|compress2|compressBound|uncompress|uncompress2|deflate\w*|inflate\w*|crc32|adler32|gz\w+)$",
     "zlib"),
    (r"^(socket|connect|bind|listen|accept|accept4|getaddrinfo)$", "socket"),
    (r"^(fork|vfork|execl|execlp|execle|execv|execve|execvp|execvpe|fexecve|posix_spawn\w*|system|popen)$",
     "process"),
    (r"^(std::cout|stdout|printf|vprintf|__printf_chk|__vprintf_chk|puts|putchar|putchar_unlocked)$",
     "standard output"),
]

DEFINED = set("TDBRWVuGSiC")

# Sections whose contents the program may change as it runs. (.data.rel.ro is
# written by the loader only.)
WRITABLE_SECTION = re.compile(r"^\.(data|bss|tdata|tbss)(\.|$)(?!rel\.ro)")
# Writable symbols that are the compiler's own bookkeeping: guards of local
# statics, the arrays behind a static's initialiser lists, the personality
# routine's reference; and any name that begins with two underscores, which
# only the implementation may define: the sanitizers' source locations and
# type descriptors, the fuzzer coverage's counters.
BOOKKEEPING = re.compile(r"^(_ZGV|_ZGR|DW\.ref\.|__)")


def read_objects(archive):
    """{member: (defined symbols, undefined symbols, writable globals)} of one static library, mangled."""
    out = subprocess.run(["nm", "-A", "-f", "sysv", "--no-sort", archive], check=True, capture_output=True,
                         text=True).stdout
    objects = {}
    for line in out.splitlines():
        fields = [field.strip() for field in line.split("|")]
        if len(fields) != 7:
            continue
        match = re.match(r"^(.*?):([^:]+):(\S+)$", fields[0])
        if not match:
            continue
        _, member, name = match.groups()
        kind, section = fields[2], fields[6]
        defined, undefined, writable = objects.setdefault(f"{archive}:{member}", (set(), set(), set()))
        if kind == "U":
            undefined.add(name)
            continue
        if kind in DEFINED:
            defined.add(name)
        # Local ones too: a hook is as often a file's own static.
        if fields[3] in ("OBJECT", "TLS") and WRITABLE_SECTION.match(section) and not BOOKKEEPING.match(name):
            writable.add(name)
    return objects


def demangle(names):
    if not names:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return dict(zip(names, out.splitlines()))


def short(obj):
    archive, member = obj.rsplit(":", 1)
    return f"{archive.rsplit('/', 1)[-1]}({member})"


UNITY_MEMBER = re.compile(r"^unity_\d+_cxx\.cxx\.o$")
UNITY_INCLUDE = re.compile(r'^#include "(.*)"$', re.M)


def source_names(obj):
    """The names an allow entry can match an object by: the archive member, and
    for a unity batch the object name of each source file the batch holds, so
    an entry names the file that defines the symbol however the build batches it."""
    names = [short(obj)]
    archive, member = obj.rsplit(":", 1)
    if UNITY_MEMBER.match(member):
        folder, library = archive.rsplit("/", 1)
        target = re.sub(r"^lib|\.a$", "", library)
        batch = os.path.join(folder, "CMakeFiles", f"{target}.dir", "Unity", member[: -len(".o")])
        try:
            with open(batch, encoding="utf-8") as file:
                sources = UNITY_INCLUDE.findall(file.read())
        except OSError:
            sources = []
        names += [f"{library}({os.path.basename(source)}.o)" for source in sources]
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--handlers", nargs="+", required=True)
    parser.add_argument("--libs", nargs="*", default=[])
    parser.add_argument("--allow", help="lines '<symbol regex> <object regex>'; '#' starts a comment")
    args = parser.parse_args()

    handler_objects = {}
    for archive in args.handlers:
        handler_objects.update(read_objects(archive))
    library_objects = {}
    for archive in args.libs:
        library_objects.update(read_objects(archive))

    # Which library object defines each symbol (the first one, as the linker takes it).
    provider = {}
    for obj, (defined, _, _) in library_objects.items():
        for name in defined:
            provider.setdefault(name, obj)

    # Breadth first, so the chain shown for a finding is a shortest one.
    reached = {obj: None for obj in handler_objects}
    defined_so_far = set()
    for defined, _, _ in handler_objects.values():
        defined_so_far |= defined
    queue = deque(handler_objects)
    every = {**library_objects, **handler_objects}
    while queue:
        obj = queue.popleft()
        for name in sorted(every[obj][1]):
            if name in defined_so_far:
                continue
            source = provider.get(name)
            if source is None or source in reached:
                continue
            reached[source] = obj
            defined_so_far |= every[source][0]
            queue.append(source)

    allowed = []
    if args.allow:
        with open(args.allow, encoding="utf-8") as file:
            for line in file:
                line = line.split("#", 1)[0].strip()
                if line:
                    symbol, obj = line.split(None, 1)
                    allowed.append((re.compile(symbol), re.compile(obj.strip())))

    allowed_used = set()
    external = sorted({name for obj in reached for name in every[obj][1]} - defined_so_far)
    globals_defined = sorted({name for obj in reached for name in every[obj][2]})
    readable = demangle(external + globals_defined)
    findings = []
    seen_globals = set()

    def allowed_entry(text, obj):
        names = source_names(obj)
        return next((i for i, (s, o) in enumerate(allowed) if s.search(text) and any(o.search(n) for n in names)),
                    None)

    for obj in reached:
        for name in every[obj][1]:
            if name in defined_so_far:
                continue
            text = readable.get(name, name)
            kind = next((why for pattern, why in FORBIDDEN if re.search(pattern, text)), None)
            if kind is None and re.match(r"^(typeinfo for |vtable for )?corvane::", text):
                # Our own code that no pure library defines lives on the side that acts.
                kind = "code of the side that acts"
            if kind is None:
                continue
            match = allowed_entry(text, obj)
            if match is not None:
                allowed_used.add(match)
                continue
            findings.append((short(obj), kind, text, obj))
        for name in sorted(every[obj][2]):
            text = readable.get(name, name)
            if name in seen_globals:
                continue  # an inline variable is defined in every object that uses it: said once
            seen_globals.add(name)
            match = allowed_entry(text, obj)
            if match is not None:
                allowed_used.add(match)
                continue
            findings.append((short(obj), "writable global (a value or hook set from outside?)", text, obj))

    if not findings:
        print(f"update step is pure: {len(reached)} objects reachable from {len(handler_objects)} handler objects;"
              f" {len(allowed_used)} of {len(allowed)} allowed entries still in use")
        return 0
    for where, kind, text, obj in sorted(findings):
        chain = []
        step = reached[obj]
        while step is not None:
            chain.append(short(step))
            step = reached[step]
        print(f"{where}: {kind}: {text}")
        if chain:
            print(f"    reached through {' <- '.join(chain)}")
    print(f"{len(findings)} uses of the world reachable from the update step")
    return 1


if __name__ == "__main__":
    sys.exit(main())
