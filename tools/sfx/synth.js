'use strict';
// The voice renderer: one layer is an oscillator (or noise) with pitch slide, vibrato, arpeggio,
// duty sweep, an envelope, resonant low-pass and one-pole high-pass filters and tremolo. A sound
// is a sum of layers with an optional echo; loops are cross-faded over their ends.

// Deterministic pseudo-random numbers in [0, 1).
function makeRandom(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Peak of a sound without a level of its own: room for the music under it, and for the
// encoder's overshoot, below -1 dBFS.
const DEFAULT_LEVEL = 0.7;

function hashString(s) {
  let h = 0x811c9dc5;
  for (let i = 0; i < s.length; i++) {
    h ^= s.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h >>> 0;
}

const LAYER_DEFAULTS = {
  wave: 'square',     // sine, triangle, saw, square, noise, pink, brown, crackle, fm
  freq: 440,          // Hz at the start
  slide: 0,           // octaves per second
  accel: 0,           // octaves per second, per second
  freqMin: 20,
  freqMax: 9000,
  duty: 0.5,          // square pulse width
  dutySweep: 0,       // per second
  vib: 0,             // vibrato depth, semitones
  vibRate: 6,         // Hz
  arp: null,          // [[seconds, semitones], ...]: pitch steps
  repeat: 0,          // seconds: the pitch slide restarts this often
  attack: 0.005,
  sustain: 0.1,
  punch: 0,           // extra level at the start of the sustain, fading over it
  decay: 0.1,
  decayCurve: 2,      // 1 linear, higher falls faster
  adsr: null,         // [attack, decay, sustainLevel, release] with gate: notes
  gate: 0,
  lp: 0,              // low-pass cut-off in Hz, 0 = off
  lpSweep: 0,         // octaves per second
  res: 0,             // resonance, 0..0.95
  hp: 0,              // high-pass cut-off in Hz, 0 = off
  hpSweep: 0,
  trem: 0,            // tremolo depth 0..1
  tremRate: 8,
  fmRatio: 2,         // fm: modulator frequency / carrier frequency
  fmIndex: 2,         // fm: modulation depth
  fmDecay: 0,         // fm: index falls by this factor per second
  crackle: 30,        // crackle: clicks per second
  gain: 1,
  delay: 0,           // start within the sound, seconds
  detune: 0,          // a second oscillator this many cents above
};

function layerLength(p) {
  if (p.adsr) return p.gate + p.adsr[3];
  return p.attack + p.sustain + p.decay;
}

function envelope(p, t) {
  if (p.adsr) {
    const [a, d, s, r] = p.adsr;
    const level = (u) => (u < a ? u / Math.max(a, 1e-6) : u < a + d ? 1 - (1 - s) * (u - a) / Math.max(d, 1e-6) : s);
    if (t < p.gate) return level(t);
    const atGate = level(p.gate);
    const u = (t - p.gate) / Math.max(r, 1e-6);
    return u >= 1 ? 0 : atGate * Math.pow(1 - u, 2);
  }
  if (t < p.attack) return t / Math.max(p.attack, 1e-6);
  t -= p.attack;
  if (t < p.sustain) return 1 + p.punch * (1 - t / Math.max(p.sustain, 1e-6));
  t -= p.sustain;
  if (t < p.decay) return Math.pow(1 - t / p.decay, p.decayCurve);
  return 0;
}

function polyBlep(t, dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Adds the layer into out (Float32Array) from sample start.
function renderLayer(params, sr, seed, out, start, wrap) {
  const p = Object.assign({}, LAYER_DEFAULTS, params);
  const rand = makeRandom(seed);
  const n = Math.ceil(layerLength(p) * sr);
  const dt = 1 / sr;
  let phase = 0, phase2 = 0, modPhase = 0;
  let pink = [0, 0, 0, 0, 0, 0, 0], brown = 0;
  let ic1 = 0, ic2 = 0;          // low-pass state
  let hpPrevIn = 0, hpOut = 0;   // high-pass state
  let crackleLevel = 0;
  let arpIndex = 0;
  const offset = start + Math.round(p.delay * sr);
  for (let i = 0; i < n; i++) {
    const t = i * dt;
    const tp = p.repeat > 0 ? t % p.repeat : t;
    let octaves = p.slide * tp + 0.5 * p.accel * tp * tp;
    let freq = p.freq * Math.pow(2, octaves);
    if (p.arp) {
      while (arpIndex < p.arp.length && t >= p.arp[arpIndex][0]) arpIndex++;
      if (arpIndex > 0) freq *= Math.pow(2, p.arp[arpIndex - 1][1] / 12);
    }
    if (p.vib) freq *= Math.pow(2, (p.vib / 12) * Math.sin(2 * Math.PI * p.vibRate * t));
    freq = Math.min(Math.max(freq, p.freqMin), p.freqMax);
    const inc = freq * dt;
    let v;
    switch (p.wave) {
      case 'sine': v = Math.sin(2 * Math.PI * phase); break;
      case 'triangle': v = 1 - 4 * Math.abs(phase - 0.5); break;
      case 'saw': v = 2 * phase - 1 - polyBlep(phase, inc); break;
      case 'square': {
        const duty = Math.min(Math.max(p.duty + p.dutySweep * t, 0.05), 0.95);
        v = (phase < duty ? 1 : -1) + polyBlep(phase, inc) - polyBlep((phase - duty + 1) % 1, inc);
        break;
      }
      case 'noise': v = rand() * 2 - 1; break;
      case 'pink': {
        const w = rand() * 2 - 1;
        pink[0] = 0.99886 * pink[0] + w * 0.0555179;
        pink[1] = 0.99332 * pink[1] + w * 0.0750759;
        pink[2] = 0.969 * pink[2] + w * 0.153852;
        pink[3] = 0.8665 * pink[3] + w * 0.3104856;
        pink[4] = 0.55 * pink[4] + w * 0.5329522;
        pink[5] = -0.7616 * pink[5] - w * 0.016898;
        v = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362) * 0.11;
        pink[6] = w * 0.115926;
        break;
      }
      case 'brown': {
        brown = (brown + 0.02 * (rand() * 2 - 1)) / 1.02;
        v = brown * 3.5;
        break;
      }
      case 'crackle': {
        if (rand() < p.crackle * dt) crackleLevel = (rand() * 2 - 1);
        v = crackleLevel;
        crackleLevel *= 0.6;
        break;
      }
      case 'fm': {
        const index = p.fmIndex * Math.exp(-p.fmDecay * t);
        v = Math.sin(2 * Math.PI * phase + index * Math.sin(2 * Math.PI * modPhase));
        modPhase = (modPhase + inc * p.fmRatio) % 1;
        break;
      }
      default: throw new Error('unknown wave ' + p.wave);
    }
    if (p.detune && p.wave !== 'noise' && p.wave !== 'pink' && p.wave !== 'brown') {
      const inc2 = inc * Math.pow(2, p.detune / 1200);
      let v2;
      if (p.wave === 'saw') v2 = 2 * phase2 - 1 - polyBlep(phase2, inc2);
      else if (p.wave === 'square') v2 = (phase2 < p.duty ? 1 : -1) + polyBlep(phase2, inc2) - polyBlep((phase2 - p.duty + 1) % 1, inc2);
      else if (p.wave === 'triangle') v2 = 1 - 4 * Math.abs(phase2 - 0.5);
      else v2 = Math.sin(2 * Math.PI * phase2);
      v = 0.5 * (v + v2);
      phase2 = (phase2 + inc2) % 1;
    }
    phase = (phase + inc) % 1;

    if (p.lp > 0) {
      const fc = Math.min(Math.max(p.lp * Math.pow(2, p.lpSweep * t), 30), sr * 0.45);
      const g = Math.tan(Math.PI * fc / sr);
      const k = 2 - 2 * Math.min(p.res, 0.95);
      const a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
      const v3 = v - ic2;
      const v1 = a1 * ic1 + a2 * v3;
      const v2 = ic2 + a2 * ic1 + a3 * v3;
      ic1 = 2 * v1 - ic1;
      ic2 = 2 * v2 - ic2;
      v = v2;
    }
    if (p.hp > 0) {
      const fc = Math.min(Math.max(p.hp * Math.pow(2, p.hpSweep * t), 10), sr * 0.45);
      const rc = 1 / (2 * Math.PI * fc);
      const a = rc / (rc + dt);
      hpOut = a * (hpOut + v - hpPrevIn);
      hpPrevIn = v;
      v = hpOut;
    }
    let amp = envelope(p, t) * p.gain;
    if (p.trem) amp *= 1 - p.trem * 0.5 * (1 + Math.sin(2 * Math.PI * p.tremRate * t));
    let at = offset + i;
    if (wrap) at %= out.length;
    if (at >= 0 && at < out.length) out[at] += v * amp;
  }
}

function soundLength(sound) {
  let end = 0;
  for (const layer of sound.layers) {
    const p = Object.assign({}, LAYER_DEFAULTS, layer);
    end = Math.max(end, p.delay + layerLength(p));
  }
  if (sound.echo) end += sound.echo.delay * (sound.echo.repeats || 4);
  return end;
}

function applyEcho(buf, sr, echo, wrap) {
  const d = Math.max(1, Math.round(echo.delay * sr));
  const fb = echo.feedback === undefined ? 0.35 : echo.feedback;
  const passes = wrap ? 2 : 1;
  const wet = new Float32Array(buf.length);
  for (let pass = 0; pass < passes; pass++)
    for (let i = 0; i < buf.length; i++) {
      let j = i - d;
      if (j < 0) {
        if (!wrap) continue;
        j += buf.length;
      }
      wet[i] = fb * (buf[j] + wet[j]);
    }
  const mix = echo.mix === undefined ? 0.5 : echo.mix;
  for (let i = 0; i < buf.length; i++) buf[i] += mix * wet[i];
}

// Ramps both ends of a one-shot to zero over a few samples so it starts and ends without a click.
function softEnds(buf, sr) {
  const n = Math.min(Math.round(0.003 * sr), Math.floor(buf.length / 2));
  for (let i = 0; i < n; i++) {
    const g = i / n;
    buf[i] *= g;
    buf[buf.length - 1 - i] *= g;
  }
}

// Makes buf (length L + X) a seamless loop of length L: the tail is faded into the head.
function crossfadeLoop(buf, loopLength) {
  const x = buf.length - loopLength;
  const out = new Float32Array(loopLength);
  for (let i = 0; i < loopLength; i++) out[i] = buf[i];
  for (let i = 0; i < x; i++) {
    const g = i / x;
    out[i] = buf[i] * Math.sin(0.5 * Math.PI * g) + buf[loopLength + i] * Math.cos(0.5 * Math.PI * g);
  }
  return out;
}

// Mean square of the whole buffer, or of its loudest 400 ms window.
function meanSquare(buf, sr, loudestWindow) {
  const w = loudestWindow ? Math.min(buf.length, Math.max(1, Math.round(0.4 * sr))) : buf.length;
  let acc = 0, best = 0;
  for (let i = 0; i < buf.length; i++) {
    acc += buf[i] * buf[i];
    if (i >= w) acc -= buf[i - w] * buf[i - w];
    if (i >= w - 1) best = Math.max(best, acc);
  }
  return best / w;
}

// Scales buf to a peak of `peak`; with a loudness (dBFS RMS: of the loudest 400 ms for a
// one-shot, of the whole loop for a loop) the level is that loudness, the peak then a ceiling.
function normalise(buf, peak, loudness, sr, loop) {
  let max = 0;
  for (let i = 0; i < buf.length; i++) max = Math.max(max, Math.abs(buf[i]));
  if (max <= 0) throw new Error('silent sound');
  let g = peak / max;
  if (loudness !== undefined) {
    const rms = Math.sqrt(meanSquare(buf, sr, !loop));
    g = Math.min(g, Math.pow(10, loudness / 20) / rms);
  }
  for (let i = 0; i < buf.length; i++) buf[i] *= g;
}

// Renders a sound: {layers, loop, length, echo, level} into Float32Array at sr.
function renderSound(sound, sr, seed) {
  let buf;
  if (sound.loop) {
    const loopLength = Math.round(sound.length * sr);
    const fade = Math.min(Math.round(0.25 * sr), Math.floor(loopLength / 3));
    buf = new Float32Array(loopLength + fade);
    sound.layers.forEach((layer, i) => {
      const l = Object.assign({}, layer);
      if (!l.adsr && l.sustain === undefined) {
        l.attack = l.attack || 0;
        l.decay = l.decay || 0;
        l.sustain = (loopLength + fade) / sr - l.attack - l.decay - (l.delay || 0);
      }
      renderLayer(l, sr, seed + i * 7919, buf, 0, false);
    });
    if (sound.echo) applyEcho(buf, sr, sound.echo, false);
    buf = crossfadeLoop(buf, loopLength);
  } else {
    const length = sound.length || soundLength(sound);
    buf = new Float32Array(Math.max(1, Math.round(length * sr)));
    sound.layers.forEach((layer, i) => renderLayer(layer, sr, seed + i * 7919, buf, 0, false));
    if (sound.echo) applyEcho(buf, sr, sound.echo, false);
    softEnds(buf, sr);
  }
  normalise(buf, sound.level === undefined ? DEFAULT_LEVEL : sound.level, sound.loudness, sr, sound.loop);
  return buf;
}

module.exports = { DEFAULT_LEVEL, meanSquare, makeRandom, hashString, renderLayer, renderSound, applyEcho, normalise, softEnds, LAYER_DEFAULTS, layerLength };
