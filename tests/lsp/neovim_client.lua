-- Neovim's own LSP client against sirvane-lsp, run headless by neovim_client_test.sh: opens
-- the show script $SHOW_SCRIPT, waits for the server's diagnostics, asks for completion at
-- the end of its line $COMPLETE_LINE, and writes what came back to standard output.
local script = vim.env.SHOW_SCRIPT
vim.cmd('edit ' .. vim.fn.fnameescape(script))
local buf = vim.api.nvim_get_current_buf()
local client = vim.lsp.start_client({
  name = 'sirvane',
  cmd = { vim.env.SIRVANE_LSP },
  root_dir = vim.fn.fnamemodify(script, ':p:h'),
})
vim.lsp.buf_attach_client(buf, client)

local function say(text) io.stdout:write(text .. '\n') end

if not vim.wait(10000, function() return #vim.diagnostic.get(buf) > 0 end, 10) then
  say('no diagnostics')
end
for _, d in ipairs(vim.diagnostic.get(buf)) do
  say(string.format('diagnostic %d:%d %s %s', d.lnum + 1, d.col + 1,
    d.severity == vim.diagnostic.severity.ERROR and 'error' or 'warning', d.message))
end

local line = tonumber(vim.env.COMPLETE_LINE) - 1
local column = #vim.api.nvim_buf_get_lines(buf, line, line + 1, false)[1]
local answers = vim.lsp.buf_request_sync(buf, 'textDocument/completion', {
  textDocument = { uri = vim.uri_from_bufnr(buf) },
  position = { line = line, character = column },
}, 10000)
for _, answer in pairs(answers or {}) do
  for _, item in ipairs((answer.result or {}).items or {}) do say('completion ' .. item.label) end
end

vim.lsp.stop_client(client)
vim.wait(2000, function() return vim.lsp.get_client_by_id(client) == nil end, 10)
vim.cmd('qall!')
