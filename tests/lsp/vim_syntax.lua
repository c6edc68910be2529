-- The generated Vim syntax and filetype files in Neovim, run headless by neovim_client_test.sh
-- with them on the runtimepath: writes the filetype of $SHOW_SCRIPT and, for each "LINE:COLUMN"
-- of $PLACES, the syntax group there.
vim.cmd('filetype on')
vim.cmd('syntax on')
vim.cmd('edit ' .. vim.fn.fnameescape(vim.env.SHOW_SCRIPT))
io.stdout:write('filetype ' .. vim.bo.filetype .. '\n')
for place in string.gmatch(vim.env.PLACES, '%S+') do
  local line, column = place:match('(%d+):(%d+)')
  local group = vim.fn.synIDattr(vim.fn.synID(tonumber(line), tonumber(column), 1), 'name')
  io.stdout:write(place .. ' ' .. group .. '\n')
end
vim.cmd('qall!')
