-- wrk script: every request is the poll (action 31) of the next simulated player, in turn.
local bodies = {}
local counter = 0

function setup(thread)
  thread:set("id", counter)
  counter = counter + 1
end

function init(args)
  for line in io.lines(args[1]) do
    bodies[#bodies + 1] = line
  end
  wrk.method = "POST"
  wrk.headers["Content-Type"] = "application/json; charset=utf-8"
  index = id or 0
end

function request()
  index = index % #bodies + 1
  return wrk.format(nil, "/actionV.php", nil, bodies[index])
end

function response(status, headers, body)
  if status ~= 200 or string.sub(body, 1, 1) ~= "[" then
    failed = (failed or 0) + 1
    if failed == 1 then io.stderr:write("unexpected answer: " .. status .. " " .. body .. "\n") end
  end
end
