-- wrk script: every request is the poll (action 31) of the next simulated player, in turn.
-- Arguments: the file of request bodies, and optionally the pause in milliseconds each connection makes
-- between its polls (the client polls every 5000 ms); without it every connection polls flat out.
local bodies = {}
local counter = 0
local pause = 0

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
  pause = tonumber(args[2] or "0")
  math.randomseed(os.time() + (id or 0))
end

function delay()
  if pause <= 0 then return 0 end
  return math.random(math.floor(pause / 2), math.floor(pause * 3 / 2)) -- spread: players are not in step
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
