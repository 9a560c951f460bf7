-- JSON text for the scripts' saved state and for reading the game's tables.
--
-- json.encode(value): nil, booleans, finite numbers, strings and tables. A table whose keys are
-- exactly 1..n is an array, any other table an object (keys as text, written in sorted order so the
-- same state always gives the same text); an empty table is written as {}.
-- json.decode(text): the value of the text; raises an error for anything that is not JSON. JSON null
-- reads as nil. A leading byte-order mark is skipped.

local json = {}

local escapes = {
    ['"'] = '\\"', ["\\"] = "\\\\", ["\b"] = "\\b", ["\f"] = "\\f",
    ["\n"] = "\\n", ["\r"] = "\\r", ["\t"] = "\\t",
}

local function encodeString(s)
    return '"' .. s:gsub('[%c"\\]', function(c)
        return escapes[c] or string.format("\\u%04x", c:byte())
    end) .. '"'
end

local function isArray(t)
    local count = 0
    for _ in pairs(t) do
        count = count + 1
    end
    for i = 1, count do
        if t[i] == nil then
            return false
        end
    end
    return count > 0
end

local encodeValue

local function encodeTable(t, seen)
    if seen[t] then
        error("json.encode: a table contains itself")
    end
    seen[t] = true
    local parts = {}
    if isArray(t) then
        for i = 1, #t do
            parts[i] = encodeValue(t[i], seen)
        end
        seen[t] = nil
        return "[" .. table.concat(parts, ",") .. "]"
    end
    local keys = {}
    for k in pairs(t) do
        if type(k) ~= "string" and type(k) ~= "number" then
            error("json.encode: a key of type " .. type(k) .. " has no JSON form")
        end
        keys[#keys + 1] = tostring(k)
    end
    table.sort(keys)
    for i, k in ipairs(keys) do
        local v = t[k]
        if v == nil then
            v = t[tonumber(k)]
        end
        parts[i] = encodeString(k) .. ":" .. encodeValue(v, seen)
    end
    seen[t] = nil
    return "{" .. table.concat(parts, ",") .. "}"
end

encodeValue = function(v, seen)
    local kind = type(v)
    if kind == "nil" then
        return "null"
    elseif kind == "boolean" then
        return tostring(v)
    elseif kind == "number" then
        if v ~= v or v == math.huge or v == -math.huge then
            error("json.encode: a number that is not finite has no JSON form")
        end
        if math.type(v) == "integer" then
            return tostring(v)
        end
        return string.format("%.17g", v)
    elseif kind == "string" then
        return encodeString(v)
    elseif kind == "table" then
        return encodeTable(v, seen)
    end
    error("json.encode: a value of type " .. kind .. " has no JSON form")
end

function json.encode(value)
    return encodeValue(value, {})
end

-- Decoding: a small recursive-descent reader over the text.

local function fail(text, pos, what)
    error(string.format("json.decode: %s at position %d", what, pos), 0)
end

local function skip(text, pos)
    return text:find("[^ \t\r\n]", pos) or #text + 1
end

local function utf8Of(code)
    return utf8.char(code)
end

local decodeValue

local function decodeString(text, pos)
    local out = {}
    local i = pos + 1
    while true do
        local c = text:sub(i, i)
        if c == "" then
            fail(text, i, "unterminated string")
        elseif c == '"' then
            return table.concat(out), i + 1
        elseif c == "\\" then
            local e = text:sub(i + 1, i + 1)
            local simple = ({ ['"'] = '"', ["\\"] = "\\", ["/"] = "/", b = "\b", f = "\f", n = "\n", r = "\r", t = "\t" })[e]
            if simple then
                out[#out + 1] = simple
                i = i + 2
            elseif e == "u" then
                local hex = text:sub(i + 2, i + 5)
                if not hex:match("^%x%x%x%x$") then
                    fail(text, i, "bad \\u escape")
                end
                local code = tonumber(hex, 16)
                i = i + 6
                if code >= 0xD800 and code <= 0xDBFF then
                    local low = text:match("^\\u(%x%x%x%x)", i)
                    local lowCode = low and tonumber(low, 16)
                    if not lowCode or lowCode < 0xDC00 or lowCode > 0xDFFF then
                        fail(text, i, "unpaired surrogate")
                    end
                    code = 0x10000 + (code - 0xD800) * 0x400 + (lowCode - 0xDC00)
                    i = i + 6
                elseif code >= 0xDC00 and code <= 0xDFFF then
                    fail(text, i, "unpaired surrogate")
                end
                out[#out + 1] = utf8Of(code)
            else
                fail(text, i, "bad escape")
            end
        elseif c:byte() < 0x20 then
            fail(text, i, "control character in string")
        else
            local j = text:find('["\\%c]', i) or #text + 1
            out[#out + 1] = text:sub(i, j - 1)
            i = j
        end
    end
end

local function decodeNumber(text, pos)
    local s = text:match("^-?%d+%.?%d*[eE]?[-+]?%d*", pos)
    if not s or not s:match("^-?%d") or not s:match("^-?0$") and s:match("^-?0%d") then
        fail(text, pos, "bad number")
    end
    local n = math.tointeger(tonumber(s)) or tonumber(s)
    if not n then
        fail(text, pos, "bad number")
    end
    return n, pos + #s
end

local function decodeArray(text, pos, depth)
    local out = {}
    pos = skip(text, pos + 1)
    if text:sub(pos, pos) == "]" then
        return out, pos + 1
    end
    while true do
        local v
        v, pos = decodeValue(text, pos, depth)
        out[#out + 1] = v
        pos = skip(text, pos)
        local c = text:sub(pos, pos)
        if c == "]" then
            return out, pos + 1
        elseif c ~= "," then
            fail(text, pos, "',' or ']' expected")
        end
        pos = skip(text, pos + 1)
    end
end

local function decodeObject(text, pos, depth)
    local out = {}
    pos = skip(text, pos + 1)
    if text:sub(pos, pos) == "}" then
        return out, pos + 1
    end
    while true do
        if text:sub(pos, pos) ~= '"' then
            fail(text, pos, "member name expected")
        end
        local key
        key, pos = decodeString(text, pos)
        pos = skip(text, pos)
        if text:sub(pos, pos) ~= ":" then
            fail(text, pos, "':' expected")
        end
        local v
        v, pos = decodeValue(text, skip(text, pos + 1), depth)
        out[key] = v
        pos = skip(text, pos)
        local c = text:sub(pos, pos)
        if c == "}" then
            return out, pos + 1
        elseif c ~= "," then
            fail(text, pos, "',' or '}' expected")
        end
        pos = skip(text, pos + 1)
    end
end

decodeValue = function(text, pos, depth)
    if depth > 200 then
        fail(text, pos, "nesting too deep")
    end
    pos = skip(text, pos)
    local c = text:sub(pos, pos)
    if c == "{" then
        return decodeObject(text, pos, depth + 1)
    elseif c == "[" then
        return decodeArray(text, pos, depth + 1)
    elseif c == '"' then
        return decodeString(text, pos)
    elseif c == "-" or c:match("%d") then
        return decodeNumber(text, pos)
    elseif text:sub(pos, pos + 3) == "true" then
        return true, pos + 4
    elseif text:sub(pos, pos + 4) == "false" then
        return false, pos + 5
    elseif text:sub(pos, pos + 3) == "null" then
        return nil, pos + 4
    end
    fail(text, pos, c == "" and "unexpected end" or "unexpected character")
end

function json.decode(text)
    if type(text) ~= "string" then
        error("json.decode: text expected, got " .. type(text), 2)
    end
    local pos = 1
    if text:sub(1, 3) == "\239\187\191" then
        pos = 4
    end
    local value
    value, pos = decodeValue(text, pos, 0)
    pos = skip(text, pos)
    if pos <= #text then
        fail(text, pos, "text after the value")
    end
    return value
end

return json
