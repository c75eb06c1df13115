'use strict';
// The music sequencer: a track is channels of step patterns played by instruments (synth
// layers with an ADSR envelope). A looping track renders into a ring of its exact length, so
// notes that ring past the end sound at its start and the loop has no seam.
const { renderLayer, applyEcho, normalise, softEnds } = require('./synth');

const NOTE_INDEX = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 };

function noteFrequency(name) {
  const m = /^([A-G])([#b]?)(-?\d)$/.exec(name);
  if (!m) throw new Error('bad note ' + name);
  let semis = NOTE_INDEX[m[1]] + (m[2] === '#' ? 1 : m[2] === 'b' ? -1 : 0);
  const midi = (Number(m[3]) + 1) * 12 + semis;
  return 440 * Math.pow(2, (midi - 69) / 12);
}

// "C4 - . E4,G4 x" -> [{step, length, notes: [freq...], accent}]
function parsePattern(text) {
  const tokens = text.trim().split(/\s+/);
  const events = [];
  tokens.forEach((tok, step) => {
    if (tok === '.') return;
    if (tok === '-') {
      if (events.length) events[events.length - 1].length++;
      return;
    }
    const accent = tok === 'X' ? 1.35 : 1;
    const notes = tok === 'x' || tok === 'X' ? [null] : tok.split(',').map(noteFrequency);
    events.push({ step, length: 1, notes, accent });
  });
  return { steps: tokens.length, events };
}

// Patterns are looked up in the channel first, then in the shared library.
function renderTrack(track, instruments, library, sr, seed) {
  const stepSeconds = 60 / track.bpm / (track.stepsPerBeat || 4);
  // Every channel's order covers the same number of steps: the track's length.
  let totalSteps = 0;
  const channels = track.channels.map((ch) => {
    const parsed = {};
    const order = ch.order || Object.keys(ch.patterns || {});
    let steps = 0;
    for (const name of order) {
      const text = (ch.patterns && ch.patterns[name]) || library[name];
      if (!text) throw new Error(track.path + ': no pattern ' + name);
      parsed[name] = parsed[name] || parsePattern(text);
      steps += parsed[name].steps;
    }
    totalSteps = Math.max(totalSteps, steps);
    return { ch, parsed, order, steps };
  });
  const loop = track.loop !== false;
  // A loop's channels must cover the same length; a one-shot ends with its longest channel.
  for (const c of channels)
    if (loop && c.steps !== totalSteps) throw new Error(track.path + ': channel ' + c.ch.instrument + ' has ' + c.steps + ' steps, not ' + totalSteps);
  const length = Math.round(totalSteps * stepSeconds * sr);
  const tail = loop ? 0 : Math.round((track.tail || 1.5) * sr);
  const buf = new Float32Array(length + tail);
  let noteSeed = seed;
  for (const { ch, parsed, order } of channels) {
    const inst = instruments[ch.instrument];
    if (!inst) throw new Error(track.path + ': no instrument ' + ch.instrument);
    const transpose = Math.pow(2, ((ch.transpose || 0) + (track.transpose || 0)) / 12);
    let base = 0;
    for (const name of order) {
      const pat = parsed[name];
      for (const ev of pat.events) {
        const gate = ev.length * stepSeconds * (inst.gateRatio || 0.9);
        for (const f of ev.notes) {
          const layers = inst.layers || [inst];
          layers.forEach((layer) => {
            const l = Object.assign({}, layer, { gate, adsr: layer.adsr || [0.005, 0.1, 0.6, 0.15] });
            if (f !== null) l.freq = f * transpose * (layer.pitch || 1);
            l.gain = (layer.gain || 1) * (ch.gain || 1) * ev.accent;
            delete l.pitch;
            const start = Math.round((base + ev.step) * stepSeconds * sr);
            renderLayer(l, sr, (noteSeed = (noteSeed * 1103515245 + 12345) >>> 0), buf, start, loop);
          });
        }
      }
      base += pat.steps;
    }
  }
  if (track.echo) applyEcho(buf, sr, track.echo, loop);
  // Gentle saturation keeps the peaks round before the level is set.
  normalise(buf, 1);
  const drive = track.drive || 1.2;
  for (let i = 0; i < buf.length; i++) buf[i] = Math.tanh(buf[i] * drive);
  if (!loop) softEnds(buf, sr);
  normalise(buf, track.level || 0.7);
  return buf;
}

module.exports = { renderTrack, noteFrequency, parsePattern };
