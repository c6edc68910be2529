// The TextMate grammar tokenized by VS Code's own engine (vscode-textmate on vscode-oniguruma):
// each token of a table of lines has its expected scope, and every line of the demo show starts
// with a command. Run by textmate_grammar_test.sh: node textmate_grammar.cjs MODULES GRAMMAR DEMO
const fs = require('fs');
const path = require('path');
const [modules, grammarFile, demo] = process.argv.slice(2);
const textmate = require(path.join(modules, 'vscode-textmate'));
const oniguruma = require(path.join(modules, 'vscode-oniguruma'));

// [line, a token's text, the innermost scope it must have]
const cases = [
  ["goto 'intro'", 'goto', 'keyword.other.command.sirvane'],
  ["goto 'intro'", 'intro', 'string.quoted.single.sirvane'],
  ["  GoTo 'x'", 'GoTo', 'keyword.other.command.sirvane'],
  ["frame 'intro'", 'frame', 'keyword.control.frame.sirvane'],
  ["frame 'intro'", "'intro'", 'entity.name.label.sirvane'],
  ["set color 'red'", 'set', 'keyword.other.command.sirvane'],
  ["set color 'red'", 'color', 'support.constant.key.sirvane'],
  ["set color 'red'", 'red', 'string.quoted.single.sirvane'],
  ["box 'blue' 10,20,30,40,1", '10', 'constant.numeric.sirvane'],
  ['a% (b% + 3) * 2', 'a%', 'variable.other.assignment.sirvane'],
  ['a% (b% + 3) * 2', 'b%', 'variable.other.sirvane'],
  ['a% (b% + 3) * 2', '+', 'keyword.operator.sirvane'],
  ["print 'goto'", 'goto', 'string.quoted.single.sirvane'],
  ["print 'no end", 'no end', 'string.quoted.single.sirvane'],
  ["print1z 1,2 'x' 'red' 'blue'", 'print1z', 'keyword.other.command.sirvane'],
  ['@ 10,20', '@', 'keyword.other.command.sirvane'],
  ['wait_music_end', 'wait_music_end', 'keyword.other.command.sirvane'],
  ["prnt 'x'", 'prnt', 'invalid.illegal.command.sirvane'],
  ["printx 'x'", 'printx', 'invalid.illegal.command.sirvane'],
  ["say 'hello'", 'say', 'invalid.illegal.unhandled.sirvane'],
  ['sayslow+', 'sayslow+', 'invalid.illegal.unhandled.sirvane'],
];

async function main() {
  const wasm = fs.readFileSync(path.join(modules, 'vscode-oniguruma/release/onig.wasm')).buffer;
  const onigLib = oniguruma.loadWASM(wasm).then(() => ({
    createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
    createOnigString: (text) => new oniguruma.OnigString(text),
  }));
  const registry = new textmate.Registry({
    onigLib,
    loadGrammar: async (scope) =>
      scope === 'source.sirvane' ? textmate.parseRawGrammar(fs.readFileSync(grammarFile, 'utf8'), grammarFile) : null,
  });
  const grammar = await registry.loadGrammar('source.sirvane');
  const scopeAt = (line, at) => {
    const token = grammar.tokenizeLine(line, textmate.INITIAL).tokens.find((t) => t.startIndex <= at && at < t.endIndex);
    return token ? token.scopes[token.scopes.length - 1] : 'no token';
  };
  let failed = 0;
  let passed = 0;
  for (const [line, text, scope] of cases) {
    const got = scopeAt(line, line.indexOf(text));
    if (got === scope) {
      passed++;
    } else {
      failed++;
      console.log(`FAILED: in "${line}", "${text}" is ${got}, not ${scope}`);
    }
  }
  for (const file of fs.readdirSync(demo).filter((f) => /\.qap$|^menu\.sys$/i.test(f))) {
    fs.readFileSync(path.join(demo, file), 'latin1').split(/\r?\n/).forEach((line, i) => {
      const first = line.search(/\S/);
      if (first < 0) return;
      const got = scopeAt(line, first);
      if (/^(keyword|variable)\./.test(got)) {
        passed++;
      } else {
        failed++;
        console.log(`FAILED: ${file}:${i + 1}: the first word is ${got}`);
      }
    });
  }
  console.log(`grammar: ${passed} scopes as expected, ${failed} not`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.log(`FAILED: ${e.stack}`);
  process.exit(1);
});
