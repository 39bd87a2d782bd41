// Socket.IO test peer: the npm `socket.io` server, scripted per test.
//
//   node peer.js '<scenario JSON>'
//
// Listens on 127.0.0.1 (scenario "port"; 0 picks a free one) and prints one JSON
// record per line on stdout; the first is {"kind":"listening","port":N}. It reads
// commands, one JSON object per line, on stdin and exits when stdin closes, so it
// never outlives the test that started it.
//
// Scenario (every member optional):
//   port            0
//   tls             {"key": "<PEM file>", "cert": "<PEM file>"}: serve wss
//   pingInterval    25000 ms; pingTimeout 20000 ms; maxPayload 1000000 bytes (the open packet's values)
//   pings           true; false: never ping (a peer that stopped answering)
//   refuse          0; the first N namespace connects are answered 44{"message":"refused"}
//   refuseMessage   "refused": the message of those answers (newlines and all)
//   openTwice       false; true: send the namespace connect answer 40{"sid":...} twice
//   onConnect       [text, ...]: raw frames sent right after each connect
//   events          {"<event>": reply}; default: reply for events not listed
// reply (for an event that asks for an ack, unless said otherwise):
//   ack             [args...]: the ack's arguments, member order kept
//   ackRaw          "<text>": sent as 43<id><text> verbatim (malformed acks)
//   ackKeys         N: the ack is [{"status":"success","data":{"k0":0,"k1":1,...}}] with N members
//   ackPad          N: the ack is [{"status":"success","pad":"xxx..."}] with N x's
//   loneSurrogate   true: every string of `ack` is cut inside its first emoji, as a JavaScript
//                   server cutting a name by UTF-16 units does (it goes out as "\ud83c")
//   delayMs         wait this long before answering
//   noAck           true: never answer
//   drop            true: close the connection instead of answering (any event)
//   raw             "<text>": send this frame instead of answering (any event)
// With no reply for an event, it is recorded and not answered.
//
// Records:
//   {"kind":"listening","port":N}
//   {"kind":"connect","sid":S,"userAgent":U}  a namespace connect accepted (U: the handshake's
//                                       User-Agent header, null without one); written before the
//                                       answer goes out, so a peer killed once the client is
//                                       connected has it
//   {"kind":"refused"}                  a namespace connect refused
//   {"kind":"event","name":E,"ackId":N|null,"payload":"<raw text of the first argument>","frame":"<raw frame>"}
//   {"kind":"pong"}                     a pong from a client (the answer to a ping)
//   {"kind":"disconnect","reason":R}
//   {"kind":"done","seq":N}             a command has been carried out
// Commands ({"seq":N,"cmd":...}):
//   scenario  {"scenario":{...}}: replaces the scenario for what comes next (port and tls stay)
//   drop      closes every connection
//   raw       {"text":"..."}: sends a raw frame on every connection
//   silence   stops pinging on the open connections
//   disconnect  sends the namespace disconnect (41) and closes
"use strict";

const fs = require("fs");
const http = require("http");
const https = require("https");
const readline = require("readline");
const { Server } = require("socket.io");

let scenario = JSON.parse(process.argv[2] || "{}");
const sockets = new Set();
let refused = 0;

// The test that started this peer is gone: so is the reason to run.
process.stdout.on("error", () => process.exit(0));

function record(obj) {
  process.stdout.write(JSON.stringify(obj) + "\n");
}

// Raw text of each top-level element of the JSON array `text` (no parsing, so
// member order and number spelling stay as sent).
function splitArray(text) {
  const out = [];
  let depth = 0;
  let inString = false;
  let escaped = false;
  let start = -1;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c === "\\") escaped = true;
      else if (c === '"') inString = false;
      continue;
    }
    if (c === '"') {
      inString = true;
    } else if (c === "[" || c === "{") {
      depth++;
      if (depth === 1 && c === "[") {
        start = i + 1;
        continue;
      }
    } else if (c === "]" || c === "}") {
      depth--;
      if (depth === 0) {
        out.push(text.slice(start, i).trim());
        break;
      }
    } else if (c === "," && depth === 1) {
      out.push(text.slice(start, i).trim());
      start = i + 1;
    }
  }
  return out;
}

// "2<id>[...]" (a Socket.IO event without the Engine.IO "4") to its record.
function eventRecord(data) {
  const m = /^2(\d*)(\[[\s\S]*)$/.exec(data);
  if (!m) return null;
  const parts = splitArray(m[2]);
  let name = null;
  try {
    name = JSON.parse(parts[0]);
  } catch (e) {
    name = null;
  }
  return {
    kind: "event",
    name,
    ackId: m[1] === "" ? null : Number(m[1]),
    payload: parts.length > 1 ? parts[1] : null,
    frame: "4" + data,
  };
}

function sendRaw(socket, text) {
  const ws = socket.conn && socket.conn.transport && socket.conn.transport.socket;
  if (ws) ws.send(text);
}

function silence(socket) {
  const conn = socket.conn;
  conn.schedulePing = () => {};
  clearTimeout(conn.pingIntervalTimer);
  clearTimeout(conn.pingTimeoutTimer);
  conn.pingTimeoutTimer = null;
}

function replyFor(name) {
  const events = scenario.events || {};
  if (Object.prototype.hasOwnProperty.call(events, name)) return events[name];
  return scenario.default || null;
}

// `value` with every string cut right after the high surrogate of its first emoji.
function cutInEmoji(value) {
  if (typeof value === "string") {
    const i = value.search(/[\ud800-\udbff]/);
    return i < 0 ? value : value.slice(0, i + 1);
  }
  if (Array.isArray(value)) return value.map(cutInEmoji);
  if (value && typeof value === "object") {
    const out = {};
    for (const k of Object.keys(value)) out[k] = cutInEmoji(value[k]);
    return out;
  }
  return value;
}

function ackArgs(reply) {
  if (reply.ackKeys > 0) {
    const data = {};
    for (let i = 0; i < reply.ackKeys; i++) data["k" + i] = i % 10;
    return [{ status: "success", data }];
  }
  if (reply.ackPad > 0) return [{ status: "success", pad: "x".repeat(reply.ackPad) }];
  if (!Array.isArray(reply.ack)) return null;
  return reply.loneSurrogate ? cutInEmoji(reply.ack) : reply.ack;
}

function answer(socket, name, ack) {
  const reply = replyFor(name);
  if (!reply) return;
  const act = () => {
    if (reply.drop) {
      socket.conn.close();
    } else if (typeof reply.raw === "string") {
      sendRaw(socket, reply.raw);
    } else if (!ack || reply.noAck) {
      // nothing to answer
    } else if (typeof reply.ackRaw === "string") {
      sendRaw(socket, "43" + ack.id + reply.ackRaw);
    } else {
      const args = ackArgs(reply);
      if (args) ack.fn(...args);
    }
  };
  if (reply.delayMs > 0) setTimeout(act, reply.delayMs);
  else act();
}

const opts = {
  path: "/socket.io/",
  transports: ["websocket"],
  pingInterval: scenario.pingInterval || 25000,
  pingTimeout: scenario.pingTimeout || 20000,
  maxHttpBufferSize: scenario.maxPayload || 1000000,
  serveClient: false,
};
const server = scenario.tls
  ? https.createServer({ key: fs.readFileSync(scenario.tls.key), cert: fs.readFileSync(scenario.tls.cert) })
  : http.createServer();
const io = new Server(server, opts);

io.use((socket, next) => {
  if (refused < (scenario.refuse || 0)) {
    refused++;
    record({ kind: "refused" });
    next(new Error(typeof scenario.refuseMessage === "string" ? scenario.refuseMessage : "refused"));
  } else {
    // Before next() sends the connect answer: a client that is connected is on record.
    const agent = socket.handshake.headers["user-agent"];
    record({ kind: "connect", sid: socket.id, userAgent: typeof agent === "string" ? agent : null });
    next();
  }
});

io.on("connection", (socket) => {
  sockets.add(socket);
  // Ack ids in arrival order: onAny runs for each event packet, in order, a tick later.
  const ackIds = [];
  socket.conn.on("packet", (packet) => {
    if (packet.type === "pong") record({ kind: "pong" });
    if (packet.type !== "message" || typeof packet.data !== "string") return;
    const rec = eventRecord(packet.data);
    if (rec) {
      ackIds.push(rec.ackId);
      record(rec);
    }
  });
  socket.onAny((name, ...args) => {
    const last = args.length ? args[args.length - 1] : null;
    const id = ackIds.shift();
    const ack = typeof last === "function" ? { fn: last, id } : null;
    answer(socket, name, ack);
  });
  socket.on("disconnect", (reason) => {
    sockets.delete(socket);
    record({ kind: "disconnect", reason });
  });
  if (scenario.pings === false) silence(socket);
  if (scenario.openTwice) socket.conn.write("0" + JSON.stringify({ sid: socket.id }));
  for (const text of scenario.onConnect || []) sendRaw(socket, text);
});

function command(line) {
  let c;
  try {
    c = JSON.parse(line);
  } catch (e) {
    process.stderr.write("peer: bad command " + line + "\n");
    return;
  }
  switch (c.cmd) {
    case "scenario": {
      const keep = { port: scenario.port, tls: scenario.tls };
      scenario = Object.assign({}, c.scenario || {}, keep);
      break;
    }
    case "drop":
      for (const s of sockets) s.conn.close();
      break;
    case "raw":
      for (const s of sockets) sendRaw(s, c.text);
      break;
    case "silence":
      for (const s of sockets) silence(s);
      break;
    case "disconnect":
      for (const s of sockets) s.disconnect(true);
      break;
    default:
      process.stderr.write("peer: unknown command " + c.cmd + "\n");
  }
  record({ kind: "done", seq: c.seq });
}

const commands = readline.createInterface({ input: process.stdin });
commands.on("line", command);
commands.on("close", () => process.exit(0));

server.listen(scenario.port || 0, "127.0.0.1", () => {
  record({ kind: "listening", port: server.address().port });
});
