'use strict';
// A hand-driven Engine.IO/Socket.IO peer over plain WebSocket for client edge cases that the
// real server cannot be made to show (no pings, malformed packets, silence). Each connection
// follows its query string:
//   interval, timeout, maxPayload   values of the open packet (defaults 300, 300, 1000000)
//   noopen=1                        never send the open packet
//   noconnect=1                     never answer the namespace connect
//   ping=0                          never ping
//   after=<JSON array of strings>   frames sent right after the connect answer ("bin:<hex>" is
//                                   sent as a binary frame)
// Client events: "echo" is sent back as "echo"; any event with an ack id is acknowledged with
// its own arguments; the client's answer to a server ack request comes back as
// ["acked", id, answer]. Usage: node rawsio.js [--port N]; prints "port=N".
const http = require('http');
const { WebSocketServer } = require('ws');

function arg(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const server = http.createServer();
const wss = new WebSocketServer({ server });
let nextSid = 1;
wss.on('connection', (socket, req) => {
  const q = new URL(req.url, 'http://x').searchParams;
  const interval = Number(q.get('interval') || 300);
  const timeout = Number(q.get('timeout') || 300);
  const maxPayload = Number(q.get('maxPayload') || 1000000);
  const after = q.get('after') ? JSON.parse(q.get('after')) : [];
  const sid = 'raw' + nextSid++;
  let timer = null;
  if (q.get('noopen') !== '1') {
    socket.send('0' + JSON.stringify({ sid, upgrades: [], pingInterval: interval, pingTimeout: timeout, maxPayload }));
    if (q.get('ping') !== '0') timer = setInterval(() => socket.send('2'), interval);
  }
  socket.on('close', () => { if (timer) clearInterval(timer); });
  socket.on('message', (data, isBinary) => {
    if (isBinary) return;
    const text = data.toString();
    if (text.startsWith('40')) {
      if (q.get('noconnect') === '1') return;
      socket.send('40' + JSON.stringify({ sid: 'sock-' + sid }));
      for (const frame of after) {
        if (frame.startsWith('bin:')) socket.send(Buffer.from(frame.slice(4), 'hex'), { binary: true });
        else socket.send(frame);
      }
      return;
    }
    const a = /^43(\d+)(\[.*)$/s.exec(text);
    if (a) { socket.send('42' + JSON.stringify(['acked', Number(a[1]), JSON.parse(a[2])])); return; }
    const m = /^42(\d*)(\[.*)$/s.exec(text);
    if (!m) return;
    const payload = JSON.parse(m[2]);
    if (m[1] !== '') socket.send('43' + m[1] + JSON.stringify(payload.slice(1)));
    else if (payload[0] === 'echo') socket.send('42' + JSON.stringify(payload));
  });
});
server.listen(Number(arg('--port', '0')), '127.0.0.1', () => console.log('port=' + server.address().port));
process.on('SIGTERM', () => { wss.close(); server.close(); process.exit(0); });
