# Run as `cmake -DINPUT=... -DOUTPUT=... -DDEMO=... -DEXAMPLES=... -P installed_doc.cmake`:
# the installed copy of a document of the checkout, whose command lines name the programs and
# shows of a build folder (build/sirvane, build/tools/..., build/demo, build/examples): they are
# made to name the installed ones (sirvane on the PATH, DEMO, EXAMPLES).
file(READ ${INPUT} text)
string(REPLACE "build/tools/sirvane-" "sirvane-" text "${text}")
string(REPLACE "build/sirvane " "sirvane " text "${text}")
string(REPLACE "build/demo" "${DEMO}" text "${text}")
string(REPLACE "build/examples" "${EXAMPLES}" text "${text}")
string(REGEX REPLACE "^(# [^\n]*\n)" "\\1\n*The installed copy: its commands name the installed programs and shows; the parts
for developers speak of a source checkout and its build folder.*\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
