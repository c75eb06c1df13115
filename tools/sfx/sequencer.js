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

// A channel's name in a track's form: its "name", else its instrument.
function channelName(ch) {
  return ch.name || ch.instrument;
}

// Patterns are looked up in the channel first, then in the shared library. A track's "form" plays
// its channels' orders once per section, each section with its own changes:
//   transpose: semitones for the whole section; shift: {channel: semitones};
//   mute: [channel, ...]; gain: {channel: factor}; swap: {pattern: pattern played instead}.
function renderTrack(track, instruments, library, sr, seed) {
  const stepSeconds = 60 / track.bpm / (track.stepsPerBeat || 4);
  const form = track.form || [{}];
  const patternOf = (ch, name) => {
    const text = (ch.patterns && ch.patterns[name]) || library[name];
    if (!text) throw new Error(track.path + ': no pattern ' + name);
    return text;
  };
  // Every channel's order covers the same number of steps: one section's length.
  let sectionSteps = 0;
  const parsed = {};
  const parse = (ch, name) => {
    const key = (ch.patterns && ch.patterns[name] ? channelName(ch) + '/' : '') + name;
    return parsed[key] || (parsed[key] = parsePattern(patternOf(ch, name)));
  };
  const channels = track.channels.map((ch) => {
    const order = ch.order || Object.keys(ch.patterns || {});
    let steps = 0;
    for (const name of order) steps += parse(ch, name).steps;
    sectionSteps = Math.max(sectionSteps, steps);
    return { ch, order, steps };
  });
  const loop = track.loop !== false;
  // A loop's channels must cover the same length; a one-shot ends with its longest channel.
  for (const c of channels)
    if (loop && c.steps !== sectionSteps) throw new Error(track.path + ': channel ' + c.ch.instrument + ' has ' + c.steps + ' steps, not ' + sectionSteps);
  const totalSteps = sectionSteps * form.length;
  const length = Math.round(totalSteps * stepSeconds * sr);
  const tail = loop ? 0 : Math.round((track.tail || 1.5) * sr);
  const buf = new Float32Array(length + tail);
  let noteSeed = seed;
  form.forEach((section, pass) => {
    for (const { ch, order } of channels) {
      const name = channelName(ch);
      if ((section.mute || []).includes(name)) continue;
      const inst = instruments[ch.instrument];
      if (!inst) throw new Error(track.path + ': no instrument ' + ch.instrument);
      const semis = (ch.transpose || 0) + (track.transpose || 0) + (section.transpose || 0) + ((section.shift || {})[name] || 0);
      const transpose = Math.pow(2, semis / 12);
      const sectionGain = (section.gain || {})[name] || 1;
      let base = pass * sectionSteps;
      for (const orderName of order) {
        const pat = parse(ch, (section.swap || {})[orderName] || orderName);
        for (const ev of pat.events) {
          const gate = ev.length * stepSeconds * (inst.gateRatio || 0.9);
          for (const f of ev.notes) {
            const layers = inst.layers || [inst];
            layers.forEach((layer) => {
              const l = Object.assign({}, layer, { gate, adsr: layer.adsr || [0.005, 0.1, 0.6, 0.15] });
              if (f !== null) l.freq = f * transpose * (layer.pitch || 1);
              l.gain = (layer.gain || 1) * (ch.gain || 1) * sectionGain * ev.accent;
              delete l.pitch;
              const start = Math.round((base + ev.step) * stepSeconds * sr);
              renderLayer(l, sr, (noteSeed = (noteSeed * 1103515245 + 12345) >>> 0), buf, start, loop);
            });
          }
        }
        base += pat.steps;
      }
      if (loop && base !== (pass + 1) * sectionSteps) throw new Error(track.path + ': channel ' + name + ' changes length in section ' + pass);
    }
  });
  if (track.echo) applyEcho(buf, sr, track.echo, loop);
  // Gentle saturation keeps the peaks round before the level is set.
  normalise(buf, 1);
  const drive = track.drive || 1.2;
  for (let i = 0; i < buf.length; i++) buf[i] = Math.tanh(buf[i] * drive);
  if (!loop) softEnds(buf, sr);
  normalise(buf, track.level || 0.7, track.loudness, sr, loop);
  return buf;
}

module.exports = { renderTrack, noteFrequency, parsePattern };
