// Lists the functions that can be on the stack when a fiber parks, from the
// text of a module linked without the fiber instrumentation: only these need
// it. A function can park when it calls the swap, calls a function that can
// park, or calls indirectly (call_indirect, or an invoke_* wrapper of the
// exception handling whose callee is not a constant) with the signature of
// a function in the table that can park. Prints one name a line, as
// patterns: '*' stands for the characters the linker's list cannot carry.
// Usage: node parks.js MODULE.wat LIST
'use strict';
const fs = require('fs');

const PARK_IMPORTS = new Set(['emscripten_fiber_swap', 'emscripten_sleep']);

const text = fs.readFileSync(process.argv[2], 'utf8');
const lines = text.split('\n');

// Names as the text writes them ($name with \hh escapes) to plain names.
const unescape = (name) => name.replace(/\\([0-9a-fA-F]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
const nameAt = (line, from) => {
  const match = /^\$((?:[^\s()\\]|\\.)+|(?:[^\s\\]|\\[0-9a-fA-F]{2})+)/.exec(line.slice(from));
  return match ? match[1] : null;
};
// "(param $0 i32) (param $1 i32) (result i32)" or "(param i32 i32)" to "i32,i32=>i32".
const signature = (header) => {
  const params = [];
  let result = 'none';
  for (const part of header.matchAll(/\((param|result)((?:\s+[^\s()]+)+)\)/g)) {
    const words = part[2].trim().split(/\s+/).filter((w) => !w.startsWith('$'));
    if (part[1] === 'param') params.push(...words);
    else result = words.join(',');
  }
  return params.join(',') + '=>' + result;
};
// The exception handling's wrappers (imports, and their legalized forms for
// 64-bit arguments): invoke_vij(callee, ...) calls callee(...) from a table.
const INVOKE = /^(?:legalfunc\$|legalimport\$)?(invoke_(\w+))$/;
const invokeSignature = (invoke) => {
  const types = { v: 'none', i: 'i32', j: 'i64', f: 'f32', d: 'f64' };
  const letters = invoke.slice('invoke_'.length);
  return letters.slice(1).split('').map((l) => types[l]).join(',') + '=>' + types[letters[0]];
};

const typeSignature = new Map();  // type name -> signature
const functions = new Map();      // name -> { signature, direct: Set, indirect: Set }
const table = [];                 // index -> function name
let current = null;
for (let i = 0; i < lines.length; ++i) {
  const line = lines[i];
  let match;
  if ((match = /^ \(type \$(\S+) \(func(.*)\)\)$/.exec(line))) {
    typeSignature.set(match[1], signature(match[2]));
  } else if (line.startsWith(' (func $')) {
    const raw = nameAt(line, ' (func '.length);
    current = { signature: signature(line.slice(' (func $'.length + raw.length)), direct: new Set(),
                indirect: new Set() };
    functions.set(raw, current);
  } else if ((match = /^ \(elem \(i32\.const (\d+)\)(.*)\)$/.exec(line))) {
    let at = Number(match[1]);
    for (const name of match[2].trim().split(/\s+/)) table[at++] = name.slice(1);
  } else if (line.startsWith(' (')) {
    current = null;
  } else if (current) {
    const call = line.indexOf('(call $');
    if (call >= 0) {
      const callee = nameAt(line, call + '(call '.length);
      const invoke = INVOKE.exec(callee);
      if (invoke) {
        const first = /^\s*\(i32\.const (\d+)\)/.exec(lines[i + 1] || '');
        if (first) current.direct.add(table[Number(first[1])] || '');
        else current.indirect.add(invokeSignature(invoke[1]));
        if (invoke[0] !== invoke[1]) current.direct.add(callee);  // a legalized wrapper
      } else {
        current.direct.add(callee);
      }
    }
    const indirect = /\(call_indirect \(type \$(\S+)\)/.exec(line);
    if (indirect) current.indirect.add(typeSignature.get(indirect[1]));
  }
}
// Elements are read after the functions, so constant invoke_* callees are
// resolved again now that the table is known.
if (table.length === 0) throw new Error('no table elements found');
for (let i = 0, fn = null; i < lines.length; ++i) {
  const line = lines[i];
  if (line.startsWith(' (func $')) fn = functions.get(nameAt(line, ' (func '.length));
  else if (line.startsWith(' (')) fn = null;
  else if (fn && /\(call \$(legalfunc\$|legalimport\$)?invoke_/.test(line)) {
    const first = /^\s*\(i32\.const (\d+)\)/.exec(lines[i + 1] || '');
    if (first) fn.direct.add(table[Number(first[1])]);
  }
}

// The indirect calls that can lead to a park: the interrupt handlers that
// the virtual PC calls through its vectors, the program's body on its fiber,
// the timer's hooks, std::function's calls, and the exception handling's
// wrappers for functions with 64-bit arguments and the table calls through
// which they reach them; and the node launcher's main, which runs the
// program.
const MAY_PARK = [
  /^pc::chain\(/, /^pc::intr\(/, /^pc::detail::\(anonymous namespace\)::program_main\(/,
  /^pc::detail::\(anonymous namespace\)::program_side\(/, /^\(anonymous namespace\)::TimerHook\(/,
  /^MusicTick\(/, /^(legalstub\$)?dynCall_/, /^legalfunc\$invoke_/, /^std::__2::__function::/,
  /^main$/,
];
// Indirect calls known never to park: the static constructors and
// destructors, the memory store of files, the C library's files, the C++
// library's own machinery (allocation failure, exceptions, strings, locales,
// file system errors), the sound sink, the page's pack reader, and the step
// display's observer (the lesson checker's layout log, which only records).
const NEVER_PARK = [
  /^__wasm_call_ctors$/, /^__funcs_on_exit$/, /^__cxx_global_array_dtor/,
  /^pc::detail::(memory_\w+|\(anonymous namespace\)::(add|find|make_folders|opened))\(/,
  /^pc::memory_files_\w+\(/,
  /^(fclose|fflush|fread|__fwritex|__overflow|__stdio_\w+|pop_arg|printf_core|fmt_fp|__cxa_\w+)$/,
  /^operator new\(/, /^std::/, /^void std::__2::__call_once_proxy</, /^__cxxabiv1::/,
  /^__dynamic_cast$/, /^pc::detail::sound_deliver\(/, /^pc::load\(/, /^pc::set_sound_sink\(/,
  /^zw_(add_files|sound)$/, /^\(anonymous namespace\)::(add_pack|run_guarded)\(/, /^ShowStep\(/,
  /^frontend::parse_options\(/,
];

const inTable = new Set(table.filter(Boolean));
const parks = new Set();
const parkingSignatures = new Set();
const undecided = new Set();
for (let changed = true; changed;) {
  changed = false;
  for (const [name, fn] of functions) {
    if (parks.has(name)) continue;
    const plain = unescape(name);
    let can = false;
    for (const callee of fn.direct) {
      if (PARK_IMPORTS.has(unescape(callee)) || parks.has(callee)) can = true;
    }
    for (const sig of fn.indirect) {
      if (!parkingSignatures.has(sig)) continue;
      if (MAY_PARK.some((p) => p.test(plain))) can = true;
      else if (!NEVER_PARK.some((p) => p.test(plain))) undecided.add(plain);
    }
    if (can) {
      parks.add(name);
      if (inTable.has(name)) parkingSignatures.add(fn.signature);
      changed = true;
    }
  }
}
if (parks.size === 0) throw new Error('no function calls the fiber swap');
if (undecided.size > 0) {
  throw new Error('these functions make indirect calls that might lead to a park; add each to ' +
                  'MAY_PARK or NEVER_PARK in parks.js:\n  ' + [...undecided].sort().join('\n  '));
}
const out = [...parks].map((name) => unescape(name).replace(/[.,]/g, '*')).sort();
fs.writeFileSync(process.argv[3], out.join('\n') + '\n');
process.stderr.write('parks.js: ' + parks.size + ' of ' + functions.size +
                     ' functions can be on the stack when a fiber parks\n');
