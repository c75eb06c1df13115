'use strict';
// Stand-in of the live gateway on loopback: the real socket.io server speaking the gateway's
// events (session, login, friends, parties, matchmaking, invitations). It records every event
// it receives. Control and inspection over HTTP on the same port, under /control/:
//   GET  /control/received         -> [{sid, event, args}] in arrival order
//   POST /control/clear            -> forget what was received
//   POST /control/emit             {event, args, to?: sid} -> sends an event to one or all sockets
//   POST /control/disconnect       -> the server disconnects every socket
// Usage: node server.js [--port N] [--path /gateway] [--ping-interval ms] [--ping-timeout ms]
//                       [--match-host h] [--match-port p] [--match-version v]
//                       [--mode-server MODE=PORT[:CODE]]...
// A party's server is the one of its mode ("core", "private", "hideandseek", "hangout",
// "fishing") given by --mode-server, else the --match-port one. "joinServer" with a share code
// reaches the server named with that code, or the --match-port one for any other well-formed code.
// Prints "port=N" once listening.
const fs = require('fs');
const http = require('http');
const path = require('path');
const { Server } = require('socket.io');

function arg(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const port = Number(arg('--port', '0'));
const ioPath = arg('--path', '/gateway');
const pingInterval = Number(arg('--ping-interval', '25000'));
const pingTimeout = Number(arg('--ping-timeout', '20000'));
const match = {
  host: arg('--match-host', '127.0.0.1'),
  port: Number(arg('--match-port', '7777')),
  version: arg('--match-version', '1.0.0'),
};

// The servers by party mode and by share code.
const modeServers = {};
const codeServers = {};
for (let i = 0; i + 1 < process.argv.length; ++i) {
  if (process.argv[i] !== '--mode-server') continue;
  const m = /^([a-z]+)=(\d{1,5})(?::([A-Z0-9]{4,8}))?$/.exec(process.argv[i + 1]);
  if (!m || Number(m[2]) > 65535) {
    console.error('gateway stand-in: bad --mode-server ' + process.argv[i + 1]);
    process.exit(2);
  }
  modeServers[m[1]] = Number(m[2]);
  if (m[3]) codeServers[m[3]] = Number(m[2]);
}

// Users by key: the REST stand-in's sample users when they are there, else two of our own.
// After a login the gateway sends the user's friends and friend requests below.
function loadUsers() {
  const users = {};
  try {
    const list = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'backend', 'data', 'users.json'), 'utf8'));
    for (const u of list) users[u.key] = { id: String(u.id), name: u.name, friend_code: u.friend_code || '', avatar: u.avatar };
  } catch (e) {
    users['uk-gateway-ann'] = { id: '42', name: 'Ann', friend_code: 'Ann#4242', avatar: 'avatar-fox' };
    users['uk-gateway-bo'] = { id: '43', name: 'Bo', friend_code: 'Bo#4343', avatar: '' };
  }
  return users;
}
const users = loadUsers();
const friendsOf = {
  '42': [
    { id: '43', friend_code: 'Bo#4343', name: 'Bo', avatar: '', status: 'offline' },
    { id: '44', friend_code: 'Cy#4444', name: 'Cy', avatar: 'avatar-3', status: 'online' },
  ],
};
const requestsOf = {
  '42': [{ id: '201', friend_code: 'Dan#2001', name: 'Dan', avatar: 'avatar-4', sent: '2026-01-01T00:00:00Z' }],
};

const received = [];
const parties = new Map();  // key -> party
let nextParty = 1;
let nextSession = 1;

const httpServer = http.createServer((req, res) => {
  if (!req.url.startsWith('/control/')) {
    res.writeHead(404).end();
    return;
  }
  let body = '';
  req.on('data', (chunk) => { body += chunk; });
  req.on('end', () => {
    const reply = (value) => {
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.end(JSON.stringify(value === undefined ? { ok: true } : value));
    };
    try {
      if (req.url === '/control/received') return reply(received);
      if (req.url === '/control/clear') { received.length = 0; return reply(); }
      if (req.url === '/control/emit') {
        const m = JSON.parse(body || '{}');
        const target = m.to ? io.to(m.to) : io;
        target.emit(m.event, ...(m.args || []));
        return reply();
      }
      if (req.url === '/control/disconnect') { io.disconnectSockets(true); return reply(); }
      res.writeHead(404).end();
    } catch (e) {
      res.writeHead(400).end(String(e));
    }
  });
});

const io = new Server(httpServer, { path: ioPath, pingInterval, pingTimeout, transports: ['websocket'], serveClient: false });

function socketsOfUser(userId) {
  return [...io.of('/').sockets.values()].filter((s) => s.data.user && s.data.user.id === String(userId));
}

function playerOf(socket) {
  const u = socket.data.user || { id: '', name: 'Guest', friend_code: '', avatar: 'avatar-default' };
  return {
    id: socket.id, socketHash: socket.id.slice(0, 6), userId: u.id, userFriendCode: u.friend_code,
    platform: socket.data.platform || '', version: socket.data.version || '', region: socket.data.region || '',
    name: u.name, avatar: u.avatar, isLeader: false,
  };
}

function leave(socket) {
  const key = socket.data.party;
  if (!key || !parties.has(key)) return;
  const party = parties.get(key);
  const me = party.players.find((p) => p.id === socket.id);
  party.players = party.players.filter((p) => p.id !== socket.id);
  socket.leave(key);
  socket.data.party = null;
  socket.emit('partyLeft', {});
  if (party.players.length === 0) { parties.delete(key); return; }
  socket.to(key).emit('partyPlayerLeft', me);
  if (me && me.isLeader) {
    party.players[0].isLeader = true;
    io.to(key).emit('partyPlayerUpdated', party.players[0]);
  }
}

function assignServer(target, port) {
  io.to(target).emit('partyJoinServer', {
    version: match.version, hostname: 'localhost', ipv4: match.host, ipv6: '', port: port || match.port,
    sessionId: 'session-' + nextSession++, region: 'local',
  });
}

io.on('connection', (socket) => {
  socket.onAny((event, ...args) => { received.push({ sid: socket.id, event, args }); });

  socket.on('startSession', (platform, version) => { socket.data.platform = platform; socket.data.version = version; });
  socket.on('setRegion', (region) => { socket.data.region = region; });
  socket.on('setLanguage', (language) => { socket.data.language = language; });
  socket.on('login', (key) => {
    const user = users[key];
    if (!user) return;
    socket.data.user = user;
    socket.emit('loggedIn', { id: user.id });
    socket.emit('friendsData', friendsOf[user.id] || []);
    socket.emit('friendRequests', requestsOf[user.id] || []);
  });
  socket.on('logout', () => { leave(socket); socket.data.user = null; });
  socket.on('refresh', () => {
    const u = socket.data.user;
    if (!u) return;
    socket.emit('friendsData', friendsOf[u.id] || []);
    socket.emit('friendRequests', requestsOf[u.id] || []);
  });
  socket.on('setStatus', (status) => { socket.data.status = status; });
  socket.on('createParty', () => {
    leave(socket);
    const key = 'P' + String(nextParty++).padStart(5, '0');
    const me = playerOf(socket);
    me.isLeader = true;
    const now = Date.now();
    const party = {
      key, created: now, updated: now, platform: socket.data.platform || '', version: socket.data.version || '',
      region: socket.data.region || '', state: 'waiting', mode: 'core', players: [me],
    };
    parties.set(key, party);
    socket.join(key);
    socket.data.party = key;
    socket.emit('partyData', party);
  });
  socket.on('joinParty', (key) => {
    const party = parties.get(key);
    if (!party) return;
    leave(socket);
    const me = playerOf(socket);
    party.players.push(me);
    socket.to(key).emit('partyPlayerJoined', me);
    socket.join(key);
    socket.data.party = key;
    socket.emit('partyData', party);
  });
  socket.on('leaveParty', () => leave(socket));
  socket.on('setPartyMode', (mode) => {
    const party = parties.get(socket.data.party);
    if (!party || typeof mode !== 'string') return;
    party.mode = mode;
    io.to(party.key).emit('partyGameModeUpdated', mode);
  });
  socket.on('setPartyReady', (ready) => {
    const party = parties.get(socket.data.party);
    if (!party) return;
    party.state = ready ? 'matchmaking' : 'waiting';
    io.to(party.key).emit('partyStateUpdated', party.state);
    if (ready) {
      setTimeout(() => {
        if (party.state !== 'matchmaking') return;
        party.state = 'ingame';
        assignServer(party.key, modeServers[party.mode]);
      }, 50);
    }
  });
  socket.on('sendPartyInvite', (userId) => {
    const party = parties.get(socket.data.party);
    const from = socket.data.user;
    if (!party || !from || typeof userId !== 'number') return;
    for (const s of socketsOfUser(userId)) s.emit('partyInviteReceived', { name: from.friend_code, key: party.key });
  });
  socket.on('sendFriendRequest', () => {});
  socket.on('acceptFriendRequest', (id) => {
    socket.emit('friendUpdated', { id: String(id), friend_code: 'Dan#2001', name: 'Dan', avatar: 'avatar-4', status: 'online' });
  });
  socket.on('rejectFriendRequest', (id) => { socket.emit('friendRequestRejected', { id: String(id) }); });
  socket.on('deleteFriend', (id) => { socket.emit('friendDeleted', { id: String(id) }); });
  socket.on('sendServerInvite', (targetUserId, shareCode) => {
    const from = socket.data.user;
    if (!from) return;
    for (const s of socketsOfUser(targetUserId)) s.emit('serverInviteReceived', { name: from.friend_code, shareCode });
  });
  socket.on('joinServer', (shareCode) => {
    if (typeof shareCode === 'string' && /^[A-Z0-9]{4,8}$/.test(shareCode)) assignServer(socket.id, codeServers[shareCode]);
    else socket.emit('partyJoinServerFailed', 'Lobby not found');
  });
  socket.on('disconnect', () => leave(socket));
});

httpServer.listen(port, '127.0.0.1', () => {
  console.log('port=' + httpServer.address().port);
});
process.on('SIGTERM', () => { io.close(); httpServer.close(); process.exit(0); });
