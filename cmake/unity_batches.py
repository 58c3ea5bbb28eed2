#!/usr/bin/env python3
"""Groups a target's C++ sources into unity batches that compile as one translation unit each.

Usage: unity_batches.py OUT_DIR ROOT MAX_FILES MAX_LINES SOURCE...

Writes OUT_DIR/unity_N.cpp, each including its members by their path below ROOT (so that the
compiler cache hits from a checkout in another folder), rewrites a batch only when its text
changes and removes batches left from an earlier run. Prints "batch PATH" for each batch and
"alone PATH" for each source that compiles by itself.

Two sources share a batch only when neither can change what the other's code means:
- a name one declares at namespace scope (in an anonymous namespace, static, a type, an alias) is
  not an identifier the other, or a project header the other includes, uses;
- both have the same file-scope using-directives;
- a source with a macro definition, a pragma or an include of its own moc output is left alone.
The scanner errs on the side of leaving sources apart: a false conflict only costs time.
"""

import os
import re
import sys

KEYWORDS = set("""
alignas alignof asm auto bool break case catch char char8_t char16_t char32_t class concept const
consteval constexpr constinit const_cast continue co_await co_return co_yield decltype default
delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept nullptr operator private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void
volatile wchar_t while final override
""".split())

# Test macros whose arguments name suites and cases, not things another source could meet.
TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "TYPED_TEST_SUITE",
               "TYPED_TEST_SUITE_P", "REGISTER_TYPED_TEST_SUITE_P", "INSTANTIATE_TEST_SUITE_P",
               "INSTANTIATE_TYPED_TEST_SUITE_P", "BENCHMARK", "BENCHMARK_F",
               "BENCHMARK_DEFINE_F", "BENCHMARK_REGISTER_F", "BENCHMARK_MAIN",
               "GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST"}

TOKEN = re.compile(r"""
    (?P<ws>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"
               |(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"
               |(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<punct>::|->|.)
""", re.VERBOSE | re.DOTALL)

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
LEAKY_DIRECTIVE = re.compile(r"^\s*#\s*(define|undef|pragma)\b", re.MULTILINE)
OWN_MOC = re.compile(r'^\s*#\s*include\s*"(moc_[^"]*|[^"]*\.moc)"', re.MULTILINE)


def strip_preprocessor(text):
    """Blanks preprocessor lines, continuation lines included."""
    out, skipping = [], False
    for line in text.split("\n"):
        starts = line.lstrip().startswith("#")
        if starts or skipping:
            skipping = line.endswith("\\")
            out.append("")
        else:
            out.append(line)
    return "\n".join(out)


def tokens(text):
    for m in TOKEN.finditer(strip_preprocessor(text)):
        kind = m.lastgroup
        if kind in ("ws", "comment"):
            continue
        if kind == "delim":
            kind = "string"
        yield kind, m.group()


def identifiers(text):
    return {value for kind, value in tokens(text) if kind == "ident" and value not in KEYWORDS}


def skip_template_head(head):
    """Drops leading template<...> parameter lists."""
    while len(head) >= 2 and head[0] == "template" and head[1] == "<":
        depth, i = 0, 1
        while i < len(head):
            depth += {"<": 1, ">": -1}.get(head[i], 0)
            i += 1
            if depth == 0:
                break
        head = head[i:]
    return head


def declared_names(head):
    """Names a namespace-scope declaration head introduces. Over-reports rather than misses."""
    head = skip_template_head(head)
    if not head:
        return set()
    first = head[0]
    if re.fullmatch(r"[A-Z][A-Z0-9_]*", first) and len(head) > 1 and head[1] == "(":
        if first in TEST_MACROS:
            return set()
        return {t for t in head[2:] if re.fullmatch(r"[A-Za-z_]\w*", t) and t not in KEYWORDS}
    names = set()
    for i, t in enumerate(head):
        if t in ("class", "struct", "union", "enum", "namespace") and i + 1 < len(head):
            j = i + 1
            if head[j] in ("class", "struct"):
                j += 1
            if j < len(head) and re.fullmatch(r"[A-Za-z_]\w*", head[j]):
                names.add(head[j])
    if first == "using" and len(head) > 1:
        if "=" in head:
            names.add(head[1])
        else:
            names.add(head[-1])
        return names - KEYWORDS
    # The declarator: the identifier before the first '(', '=', '[', '{', ',' or the end, unless it
    # is qualified (an out-of-line definition of something declared elsewhere).
    depth = 0
    prev = None
    for i, t in enumerate(head + [";"]):
        if t in ("<",):
            depth += 1
        elif t == ">" and depth:
            depth -= 1
        if depth:
            continue
        if t in ("(", "=", "[", "{", ",", ";", ":"):
            if prev is not None:
                j = prev
                qualified = j > 0 and head[j - 1] == "::"
                if not qualified and head[j] != "operator" and (j == 0 or head[j - 1] != "operator"):
                    names.add(head[j])
            if t in ("(", "=", "{", ":"):
                break
            prev = None
            continue
        if re.fullmatch(r"[A-Za-z_]\w*", t) and t not in KEYWORDS:
            prev = i
    return names


class Source:
    def __init__(self, root, path):
        self.path = path
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        self.lines = text.count("\n") + 1
        self.alone = bool(LEAKY_DIRECTIVE.search(text) or OWN_MOC.search(text))
        self.includes = INCLUDE.findall(text)
        self.used = identifiers(text)
        self.local, self.external, self.directives = self.scan(text)

    def scan(self, text):
        """Walks namespace scope: names declared there, and file-scope using-directives."""
        local, external, directives = set(), set(), set()
        stack = []  # one entry per open brace: "ns", "anon", "enum" or "body"
        head = []
        for kind, t in tokens(text):
            if any(e in ("body", "enum") for e in stack):
                if t == "{":
                    stack.append("body")
                elif t == "}":
                    stack.pop()
                elif stack[-1] == "enum" and kind == "ident":
                    # Enumerators of an unscoped enum are names of the enclosing scope.
                    (local if "anon" in stack else external).add(t)
                continue
            if t == "{":
                if head and (head[0] in ("namespace", "inline") and "namespace" in head[:2]
                             or head[0] == "extern"):
                    stack.append("anon" if head[-1] == "namespace" else "ns")
                else:
                    self.record(head, local, external, "anon" in stack)
                    scoped_enum = "enum" in head and any(k in head for k in ("class", "struct"))
                    stack.append("enum" if "enum" in head and not scoped_enum else "body")
                head = []
            elif t == "}":
                if stack:
                    stack.pop()
                head = []
            elif t == ";":
                if head[:2] == ["using", "namespace"]:
                    directives.add(" ".join(head[2:]))
                else:
                    self.record(head, local, external, "anon" in stack)
                head = []
            else:
                head.append(t)
        return local, external, directives

    @staticmethod
    def record(head, local, external, in_anon):
        names = declared_names(head)
        if in_anon or "static" in head[:3] or not head or head[0] in ("using", "typedef",
                                                                      "namespace"):
            local.update(names)
        else:
            external.update(names)


def header_index(root):
    """Every header of the project, by its path below root."""
    found = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and d != "build"]
        found.extend(os.path.relpath(os.path.join(dirpath, f), root)
                     for f in filenames if f.endswith((".h", ".hpp")))
    return found


def project_headers(root, source, index, cache):
    """Identifiers of the project headers a source includes, directly or through others. An
    include is matched against every header whose path ends with it, whatever the include path."""
    seen, todo, idents = set(), list(source.includes), set()
    while todo:
        inc = os.path.normpath(todo.pop())
        for candidate in index:
            if candidate != inc and not candidate.endswith(os.sep + inc):
                continue
            if candidate in seen:
                continue
            seen.add(candidate)
            if candidate not in cache:
                with open(os.path.join(root, candidate), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                cache[candidate] = (identifiers(text), INCLUDE.findall(text))
            header_idents, header_includes = cache[candidate]
            idents |= header_idents
            todo.extend(header_includes)
    return idents


def conflicts(a, b):
    return bool(a.declared & b.meets) or bool(b.declared & a.meets) or a.directives != b.directives


def main():
    out_dir, root, max_files, max_lines = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    sources = sorted({os.path.relpath(s, root) for s in sys.argv[5:]})
    cache, index = {}, header_index(root)
    batched, lone = [], []
    for path in sources:
        s = Source(root, path)
        if s.alone or s.lines > max_lines:
            lone.append(s)
            continue
        headers = project_headers(root, s, index, cache)
        s.meets = s.used | headers
        # Names defined here for what a header declares are the same entity everywhere.
        s.declared = s.local | (s.external - headers)
        batched.append(s)

    batches = []
    for s in batched:
        for batch in batches:
            if (len(batch) < max_files and sum(m.lines for m in batch) + s.lines <= max_lines
                    and not any(conflicts(s, m) for m in batch)):
                batch.append(s)
                break
        else:
            batches.append([s])

    os.makedirs(out_dir, exist_ok=True)
    wanted = set()
    for batch in batches:
        if len(batch) == 1:
            lone.append(batch[0])
            continue
        name = os.path.join(out_dir, "unity_%d.cpp" % len(wanted))
        wanted.add(os.path.basename(name))
        text = "// Made by cmake/unity_batches.py: sources compiled as one unit.\n" + "".join(
            '#include "%s"\n' % m.path for m in batch)
        old = open(name).read() if os.path.exists(name) else None
        if old != text:
            with open(name, "w") as f:
                f.write(text)
        print("batch " + name)
    for stale in os.listdir(out_dir):
        if stale.startswith("unity_") and stale not in wanted:
            os.remove(os.path.join(out_dir, stale))
    for s in sorted(lone, key=lambda s: s.path):
        print("alone " + os.path.join(root, s.path))


if __name__ == "__main__":
    main()
