#!/usr/bin/env bash
# The program reaches the host only through the virtual PC: every symbol that
# its objects use and do not define must be the virtual PC's interface
# (pc/pc.h), a string or memory routine, or the C++ runtime's own machinery
# (allocation, exceptions, sanitizers). Anything else (files, streams,
# clocks, threads, the environment) fails the check, with the symbol named.
# usage: host_boundary.sh ARCHIVE_OR_OBJECT...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 ARCHIVE_OR_OBJECT..." >&2; exit 2; }

symbols() {  # symbols KIND FILE...: one demangled name a line
  nm "$1" -C "${@:2}" 2>/dev/null | grep -v ':$' | grep -v '^$' |
    sed -E 's/^[0-9a-fA-F]* *[A-Za-z] //; s/^ *//' | sort -u
}

defined=$(symbols --defined-only "$@")
used=$(symbols -u "$@")
outside=$(comm -23 <(echo "$used") <(echo "$defined"))

allowed='^(pc::(intr|chain|code_address|code_segment|data_segment|inp|outp|peekb|peekw|pokeb|pokew|ram|cli|sti|hlt|hlt_for_key|set_quiet_ticks)\('
allowed+='|(mem(cpy|move|set|cmp|chr)|str(len|cmp|ncmp|cpy|ncpy|chr|rchr|cat|ncat|pbrk|spn|cspn|str))$'
allowed+='|operator (new|delete)(\[\])?\('
allowed+='|__cxa_[a-z_]+$|__gxx_personality_v0$|_Unwind_Resume$|__stack_chk_fail$|__dso_handle$'
allowed+='|std::__throw_[a-z_]+\(|std::terminate\(\)$|std::__glibcxx_assert_fail'
allowed+='|(vtable|typeinfo|typeinfo name) for (std::|__cxxabiv1::)'
allowed+='|std::(logic_error|runtime_error|length_error|out_of_range|bad_alloc|exception)::'
allowed+='|std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >::'
allowed+='|__(asan|ubsan|sanitizer|tsan|lsan)_[A-Za-z0-9_]+$|__odr_asan|__sancov|_GLOBAL_OFFSET_TABLE_$)'

bad=$(echo "$outside" | grep -v -E "$allowed" | grep -v '^$' || true)
if [ -n "$bad" ]; then
  echo "The program reaches the host outside the virtual PC through:" >&2
  echo "$bad" | sed 's/^/  /' >&2
  exit 1
fi
echo "host boundary: $(echo "$outside" | grep -c . || true) outside symbols, all allowed"
