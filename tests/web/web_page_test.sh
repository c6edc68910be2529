#!/usr/bin/env bash
# sirvane --web and --web-single without a browser: a program with no web engine beside it says
# so, and with one (a stand-in of its four files) writes the site and the single page with the
# show's reachable files.
source "$(dirname "$0")/../shell_test_setup.sh"

mkdir -p "$scratch/bin" "$scratch/show"
cp "$build_dir/sirvane" "$scratch/bin/"
sirvane=$scratch/bin/sirvane
cat >"$scratch/show/menu.sys" <<'SHOW'
loadfont 'big.fnt'
print1 1,1 '</script> in a show' 'white' 'black' 0,14
SHOW
printf 'font' >"$scratch/show/big.fnt"
printf 'named by no line' >"$scratch/show/notes.txt"

"$sirvane" --web "$scratch/site" "$scratch/show/menu.sys" >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 4 ] || fail "no engine: status $status, not 4"
grep -q '^sirvane: the web engine is not built: no sirvane_web.wasm in ' "$scratch/err" || fail "no engine: $(cat "$scratch/err")"
[ ! -e "$scratch/site" ] || fail "no engine: the site was written all the same"

mkdir "$scratch/bin/web"
printf '<html><!-- sirvane:embedded -->\n<script src="sirvane_web.js"></script>\n<script src="sirvane_page.js"></script></html>\n' \
  >"$scratch/bin/web/index.html"
printf 'var engine = "</script>";' >"$scratch/bin/web/sirvane_web.js"
printf 'var page;' >"$scratch/bin/web/sirvane_page.js"
printf 'wasm' >"$scratch/bin/web/sirvane_web.wasm"

"$sirvane" --web "$scratch/site" --keys 1:a --opl mame "$scratch/show/menu.sys" 2>"$scratch/err" ||
  fail "--web: status $?: $(cat "$scratch/err")"
for file in index.html sirvane_web.js sirvane_page.js sirvane_web.wasm show/menu.sys show/big.fnt; do
  cmp -s "$scratch/site/$file" "$scratch/bin/web/$file" 2>/dev/null || cmp -s "$scratch/site/$file" "$scratch/show/${file#show/}" ||
    fail "--web: $file is not the original"
done
[ ! -e "$scratch/site/show/notes.txt" ] || fail "--web: a file the show cannot reach is on the page"
python3 - "$scratch/site/show.json" <<'PY' || fail "--web: show.json: $(cat "$scratch/site/show.json")"
import json, sys
show = json.load(open(sys.argv[1]))
assert show['script'] == 'menu.sys' and show['files'] == ['big.fnt', 'menu.sys'], show
assert show['options'] == {'keys': '1:a', 'opl': 'mame'}, show
PY

"$sirvane" --web-single "$scratch/one.html" "$scratch/show/menu.sys" 2>"$scratch/err" ||
  fail "--web-single: status $?: $(cat "$scratch/err")"
python3 - "$scratch/one.html" <<'PY' || fail "--web-single: $(head -c 600 "$scratch/one.html")"
import base64, json, re, sys
page = open(sys.argv[1]).read()
assert page.count('</script>') == 4, 'a "</script>" of a file ends its element early'
assert 'src=' not in page
engine = re.search(r'<script id="sirvane-engine" type="application/octet-stream">([^<]*)</script>', page)
assert base64.b64decode(engine.group(1)) == b'wasm'
show = json.loads(re.search(r'<script id="sirvane-show" type="application/json">(.*?)</script>', page, re.S).group(1))
assert sorted(show['files']) == ['big.fnt', 'menu.sys'] and base64.b64decode(show['files']['big.fnt']) == b'font'
assert '</script> in a show' in base64.b64decode(show['files']['menu.sys']).decode()
PY

for target in "--web $scratch/show/site" "--web-single $scratch/show/menu.sys"; do
  # shellcheck disable=SC2086
  "$sirvane" $target "$scratch/show/menu.sys" 2>"$scratch/err"
  status=$?
  [ "$status" -eq 2 ] || fail "$target: status $status, not 2"
done
[ ! -e "$scratch/show/site" ] && grep -q "^loadfont 'big.fnt'" "$scratch/show/menu.sys" || fail "the show's folder was written into"

"$sirvane" --web "$scratch/site2" "$scratch/show/gone.qap" 2>"$scratch/err"
status=$?
[ "$status" -eq 4 ] || fail "a missing show: status $status, not 4"
exit $failed
