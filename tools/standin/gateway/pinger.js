'use strict';
// Stand-in of a regional pinger node: answers every binary message with a binary message.
// Usage: node pinger.js [--port N] [--delay ms] [--silent] [--cert file --key file]
// --silent accepts connections and never answers. With a certificate it serves wss.
// Prints "port=N" once listening.
const fs = require('fs');
const http = require('http');
const https = require('https');
const { WebSocketServer } = require('ws');

function arg(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const port = Number(arg('--port', '0'));
const delay = Number(arg('--delay', '0'));
const silent = process.argv.includes('--silent');
const cert = arg('--cert', '');
const key = arg('--key', '');

const server = cert ? https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) }) : http.createServer();
const wss = new WebSocketServer({ server, maxPayload: 1024 });
wss.on('connection', (socket) => {
  socket.on('message', (data, isBinary) => {
    if (silent || !isBinary) return;
    const answer = () => { if (socket.readyState === socket.OPEN) socket.send(data, { binary: true }); };
    if (delay > 0) setTimeout(answer, delay); else answer();
  });
});
server.listen(port, '127.0.0.1', () => console.log('port=' + server.address().port));
process.on('SIGTERM', () => { wss.close(); server.close(); process.exit(0); });
