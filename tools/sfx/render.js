#!/usr/bin/env node
'use strict';
// Renders every sound effect of sounds.json and every track of music.json to Ogg Vorbis under
// resources/. Deterministic: the same data gives the same files.
//   node tools/sfx/render.js            render everything
//   node tools/sfx/render.js --only RE  render the paths matching RE
//   node tools/sfx/render.js --list     print the paths with their lengths, render nothing
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { renderSound, hashString } = require('./synth');
const { renderTrack } = require('./sequencer');

const ROOT = path.resolve(__dirname, '..', '..');
const RESOURCES = path.join(ROOT, 'resources');
// One-shots are resampled to the mixer's 44.1 kHz once, at load; loops are stored at that rate
// so that no resampling filter touches the seam between their end and their start, and at a
// quality whose coding error at the seam stays below the clip's own steps.
const SFX_RATE = 22050;
const LOOP_RATE = 44100;
const MUSIC_RATE = 44100;

const TIME_KEYS = ['attack', 'sustain', 'decay', 'delay', 'repeat', 'gate'];

function scaleLayer(layer, pitch, speed) {
  const l = Object.assign({}, layer);
  if (l.freq !== undefined) l.freq *= pitch;
  if (l.lp) l.lp *= Math.sqrt(pitch);
  if (speed !== 1) {
    for (const k of TIME_KEYS) if (l[k] !== undefined) l[k] *= speed;
    if (l.slide) l.slide /= speed;
    if (l.accel) l.accel /= speed * speed;
    if (l.lpSweep) l.lpSweep /= speed;
    if (l.hpSweep) l.hpSweep /= speed;
    if (l.arp) l.arp = l.arp.map(([t, s]) => [t * speed, s]);
  }
  return l;
}

// One entry of sounds.json -> [{path, sound}] with its preset applied and its variants expanded.
function expandEntry(entry, presets) {
  const base = entry.preset ? presets[entry.preset] : {};
  if (entry.preset && !base) throw new Error(entry.path + ': no preset ' + entry.preset);
  const out = [];
  const count = entry.n || 1;
  for (let k = 1; k <= count; k++) {
    const p = entry.path.replace('{n}', String(k).padStart(entry.pad || 1, '0'));
    const step = entry.pitchStep || 1;
    // Variants without their own pitch step spread over +-9 % around the entry's pitch.
    const spread = count > 1 && !entry.pitchStep ? 0.91 + (0.18 * (k - 1)) / (count - 1) : 1;
    const pitch = (entry.pitch || 1) * Math.pow(step, k - 1) * spread;
    const speed = entry.speed || 1;
    const layers = (entry.layers || base.layers || []).map((l) => scaleLayer(l, pitch, speed));
    if (!layers.length) throw new Error(p + ': no layers');
    const sound = {
      layers,
      loop: entry.loop !== undefined ? entry.loop : !!base.loop,
      length: entry.length !== undefined ? entry.length : base.length,
      echo: entry.echo !== undefined ? entry.echo : base.echo,
      level: entry.level !== undefined ? entry.level : base.level,
      loudness: entry.loudness !== undefined ? entry.loudness : base.loudness,
      quality: entry.quality,
    };
    if (sound.loop && !sound.length) throw new Error(p + ': a loop needs a length');
    if (sound.length && !sound.loop && entry.length === undefined && base.length === undefined) delete sound.length;
    out.push({ path: p, sound });
  }
  return out;
}

function wavBytes(samples, sr) {
  const data = Buffer.alloc(samples.length * 2);
  for (let i = 0; i < samples.length; i++) {
    const v = Math.max(-1, Math.min(1, samples[i]));
    data.writeInt16LE(Math.round(v * 32767), i * 2);
  }
  const h = Buffer.alloc(44);
  h.write('RIFF', 0); h.writeUInt32LE(36 + data.length, 4); h.write('WAVE', 8);
  h.write('fmt ', 12); h.writeUInt32LE(16, 16); h.writeUInt16LE(1, 20); h.writeUInt16LE(1, 22);
  h.writeUInt32LE(sr, 24); h.writeUInt32LE(sr * 2, 28); h.writeUInt16LE(2, 32); h.writeUInt16LE(16, 34);
  h.write('data', 36); h.writeUInt32LE(data.length, 40);
  return Buffer.concat([h, data]);
}

function encode(resourcePath, samples, sr, quality, tmp) {
  const wav = path.join(tmp, 'clip.wav');
  fs.writeFileSync(wav, wavBytes(samples, sr));
  const target = path.join(RESOURCES, resourcePath + '.ogg');
  fs.mkdirSync(path.dirname(target), { recursive: true });
  // A fixed stream serial keeps the output byte for byte the same.
  execFileSync('oggenc', ['-Q', '-q', String(quality), '--serial', String(hashString(resourcePath) & 0x7fffffff),
    '-o', target, wav]);
}

function main() {
  const args = process.argv.slice(2);
  const onlyAt = args.indexOf('--only');
  const only = onlyAt >= 0 ? new RegExp(args[onlyAt + 1]) : null;
  const listOnly = args.includes('--list');
  const sfx = JSON.parse(fs.readFileSync(path.join(__dirname, 'sounds.json'), 'utf8'));
  const music = JSON.parse(fs.readFileSync(path.join(__dirname, 'music.json'), 'utf8'));

  const jobs = [];
  const seen = new Set();
  const claim = (p) => {
    if (seen.has(p)) throw new Error('named twice: ' + p);
    seen.add(p);
  };
  for (const entry of sfx.sounds)
    for (const { path: p, sound } of expandEntry(entry, sfx.presets)) {
      claim(p);
      const sr = sound.loop ? LOOP_RATE : SFX_RATE;
      jobs.push({ path: p, render: () => renderSound(sound, sr, hashString(p)), sr, q: sound.quality || (sound.loop ? 3 : 2) });
    }
  for (const track of music.tracks)
    for (const p of track.paths || [track.path]) {
      claim(p);
      jobs.push({ path: p, render: () => renderTrack(Object.assign({}, track, { path: p }), music.instruments, music.patterns || {}, MUSIC_RATE, hashString(p)),
        sr: MUSIC_RATE, q: 2 });
    }

  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'sfx-'));
  try {
    for (const job of jobs) {
      if (only && !only.test(job.path)) continue;
      const samples = job.render();
      const seconds = (samples.length / job.sr).toFixed(3);
      if (listOnly) {
        console.log(job.path + '\t' + seconds);
        continue;
      }
      encode(job.path, samples, job.sr, job.q, tmp);
      console.log(job.path + ' ' + seconds + ' s');
    }
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  // The index of every packaged sound, as the asset registry's scan of resources/Sounds finds it.
  if (!only && !listOnly) {
    const made = new Set(jobs.map((j) => path.join(RESOURCES, j.path + '.ogg')));
    const sweep = (dir) => {
      for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
        const p = path.join(dir, e.name);
        if (e.isDirectory()) sweep(p);
        else if (p.endsWith('.ogg') && !made.has(p)) fs.rmSync(p);
      }
    };
    sweep(path.join(RESOURCES, 'Sounds'));
    const index = jobs.map((j) => j.path).sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
    fs.writeFileSync(path.join(RESOURCES, 'Data', 'KnownSounds.json'), JSON.stringify(index, null, 2));
  }
}

main();
