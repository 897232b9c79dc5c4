// The browser's side of the web sound output (web_sound_output.cpp), linked with --js-library:
// Web Audio, with MP3 decoded by the browser (decodeAudioData).
//
// Every channel and the music keep a timeline of their own on the page's clock (performance.now):
// what plays, since when, paused where. What is heard follows that timeline whenever the audio
// context runs: a sound starts on a node as soon as it is decoded and the context runs, at the
// point its timeline has reached (a loop at that point of its turn), and its node is dropped
// when it is stopped or paused. So a page that is still silent (browsers start the audio context
// only at the page's first touch or key) loses nothing and piles nothing up: at the first touch
// the music starts from where the game is, a loop goes on where it would be, and an effect that
// has played out meanwhile is not played late.
//
// Sounds are decoded once per file: the page hands over the pack's MP3 files as soon as it has
// them (`WebAudio.predecode`), so that the engine's own loads find them decoded, with their exact
// length. A sound whose decoding has not finished yet plays as soon as it has.
//
// `Module.webAudio` is this object, for the page (`unlock` at the first touch) and its tests
// (`state()`).
mergeInto(LibraryManager.library, {
  $WebAudio__postset: 'Module["webAudio"] = WebAudio;',
  $WebAudio: {
    context: null,
    sounds: {},        // id -> {buffer, seconds, failed, waiting: [callbacks]}
    decodedFiles: {},  // pack file name -> Promise of an AudioBuffer (or null when it cannot decode)
    nextSound: 1,
    channels: [],      // index -> track
    music: null,       // the music's track
    musicVolume: 1,

    now: function () { return performance.now() / 1000; },

    createContext: function () {
      if (WebAudio.context) return true;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return false;
      try {
        WebAudio.context = new Context();
      } catch (error) {
        return false;
      }
      WebAudio.context.onstatechange = function () { WebAudio.refreshAll(); };
      return true;
    },

    // At the page's first touch or key: the context may start.
    unlock: function () {
      if (!WebAudio.createContext()) return;
      var context = WebAudio.context;
      if (context.state === "suspended") {
        context.resume().then(function () { WebAudio.refreshAll(); }, function () {});
      }
    },

    decode: function (bytes) {
      if (!WebAudio.createContext()) return Promise.resolve(null);
      // decodeAudioData takes the buffer away: it gets a copy of its own.
      var copy = bytes.slice().buffer;
      return new Promise(function (resolve) {
        try {
          WebAudio.context.decodeAudioData(copy, resolve, function () { resolve(null); });
        } catch (error) {
          resolve(null);
        }
      });
    },

    // The pack's sound files, decoded while the game starts: `files` maps a name as the game
    // asks for it ("OtherView.mp3") to its bytes.
    predecode: function (files) {
      var waits = [];
      for (var name in files) {
        if (!WebAudio.decodedFiles[name]) WebAudio.decodedFiles[name] = WebAudio.decode(files[name]);
        waits.push(WebAudio.decodedFiles[name]);
      }
      return Promise.all(waits).then(function () {});
    },

    load: function (name, bytes) {
      var id = WebAudio.nextSound++;
      var sound = { buffer: null, seconds: 0, failed: false, waiting: [] };
      WebAudio.sounds[id] = sound;
      var decoded = WebAudio.decodedFiles[name];
      if (!decoded) {
        decoded = WebAudio.decode(bytes);
        if (name) WebAudio.decodedFiles[name] = decoded;
      }
      decoded.then(function (buffer) {
        if (buffer) {
          sound.buffer = buffer;
          sound.seconds = buffer.duration;
        } else {
          sound.failed = true;
          err("audio: \"" + name + "\" cannot be decoded by this browser");
        }
        var waiting = sound.waiting;
        sound.waiting = [];
        waiting.forEach(function (callback) { callback(); });
      });
      return id;
    },

    // A track: one sound on a timeline. `position` is where it is, in seconds from its start.
    newTrack: function (soundId, loop, volume, pan) {
      return { sound: WebAudio.sounds[soundId] || null, loop: loop, volume: volume, pan: pan,
               state: "playing", startedAt: WebAudio.now(), pausedAt: 0,
               source: null, gain: null, panner: null };
    },
    position: function (track) {
      return track.state === "paused" ? track.pausedAt : WebAudio.now() - track.startedAt;
    },
    length: function (track, fallback) {
      return track.sound && track.sound.seconds > 0 ? track.sound.seconds : fallback;
    },
    // False once a sound played once has reached its end (its length known, or given).
    live: function (track, fallbackLength) {
      if (!track || track.state === "stopped") return false;
      if (track.loop) return true;
      var length = WebAudio.length(track, fallbackLength || 0);
      if (length > 0 && WebAudio.position(track) >= length) {
        WebAudio.silence(track);
        track.state = "stopped";
        return false;
      }
      return !(track.sound && track.sound.failed);
    },
    silence: function (track) {
      if (!track.source) return;
      var source = track.source;
      track.source = null;
      source.onended = null;
      try { source.stop(); } catch (error) { /* never started */ }
      source.disconnect();
      if (track.gain) track.gain.disconnect();
      if (track.panner) track.panner.disconnect();
      track.gain = null;
      track.panner = null;
    },
    // Makes what is heard match the track's timeline.
    refresh: function (track) {
      if (!track) return;
      var context = WebAudio.context;
      var audible = track.state === "playing" && context && context.state === "running" &&
                    track.sound && track.sound.buffer;
      if (!audible) {
        WebAudio.silence(track);
        if (track.state === "playing" && track.sound && !track.sound.buffer && !track.sound.failed &&
            track.sound.waiting.indexOf(track.refresher) < 0) {
          track.refresher = track.refresher || function () { WebAudio.refresh(track); };
          track.sound.waiting.push(track.refresher);
        }
        return;
      }
      if (track.source) return;
      var buffer = track.sound.buffer;
      var offset = WebAudio.position(track);
      if (track.loop) offset = offset % buffer.duration;
      else if (offset >= buffer.duration) return;
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = track.loop;
      var gain = context.createGain();
      gain.gain.value = track.volume;
      var node = source;
      var panner = null;
      if (track.pan !== 0 && context.createStereoPanner) {
        panner = context.createStereoPanner();
        panner.pan.value = track.pan;
        source.connect(panner);
        node = panner;
      }
      node.connect(gain);
      gain.connect(context.destination);
      source.onended = function () {
        if (track.source !== source) return;
        WebAudio.silence(track);
        if (!track.loop) track.state = "stopped";
      };
      track.source = source;
      track.gain = gain;
      track.panner = panner;
      source.start(0, Math.max(0, offset));
    },
    refreshAll: function () {
      WebAudio.channels.forEach(WebAudio.refresh);
      WebAudio.refresh(WebAudio.music);
    },
    pause: function (track) {
      if (!track || track.state !== "playing") return;
      track.pausedAt = WebAudio.position(track);
      track.state = "paused";
      WebAudio.silence(track);
    },
    resume: function (track) {
      if (!track || track.state !== "paused") return;
      track.startedAt = WebAudio.now() - track.pausedAt;
      track.state = "playing";
      WebAudio.refresh(track);
    },
    stop: function (track) {
      if (!track) return;
      WebAudio.silence(track);
      track.state = "stopped";
    },
    setVolume: function (track, volume) {
      if (!track) return;
      track.volume = volume;
      if (track.gain) track.gain.gain.value = volume;
    },

    // For the page's tests: the context and what each track does.
    state: function () {
      var describe = function (track) {
        if (!track) return null;
        return { state: track.state, loop: track.loop, volume: track.volume, audible: !!track.source,
                 decoded: !!(track.sound && track.sound.buffer), position: WebAudio.position(track) };
      };
      return { context: WebAudio.context ? WebAudio.context.state : "none",
               channels: WebAudio.channels.map(describe), music: describe(WebAudio.music) };
    },
  },

  web_audio_open__deps: ['$WebAudio'],
  web_audio_open: function () { return WebAudio.createContext() ? 1 : 0; },
  web_audio_close__deps: ['$WebAudio'],
  web_audio_close: function () {
    WebAudio.channels.forEach(WebAudio.stop);
    WebAudio.channels = [];
    WebAudio.stop(WebAudio.music);
    WebAudio.music = null;
  },
  web_audio_load__deps: ['$WebAudio'],
  web_audio_load: function (name, bytes, length) {
    return WebAudio.load(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
  },
  web_audio_seconds__deps: ['$WebAudio'],
  web_audio_seconds: function (id) { var sound = WebAudio.sounds[id]; return sound ? sound.seconds : 0; },
  web_audio_release__deps: ['$WebAudio'],
  web_audio_release: function (id) { delete WebAudio.sounds[id]; },

  web_audio_play__deps: ['$WebAudio'],
  web_audio_play: function (channel, id, loop, pan, volume) {
    WebAudio.stop(WebAudio.channels[channel]);
    var track = WebAudio.newTrack(id, !!loop, volume, pan);
    WebAudio.channels[channel] = track;
    WebAudio.refresh(track);
  },
  web_audio_stop__deps: ['$WebAudio'],
  web_audio_stop: function (channel) { WebAudio.stop(WebAudio.channels[channel]); },
  web_audio_pause__deps: ['$WebAudio'],
  web_audio_pause: function (channel) { WebAudio.pause(WebAudio.channels[channel]); },
  web_audio_resume__deps: ['$WebAudio'],
  web_audio_resume: function (channel) { WebAudio.resume(WebAudio.channels[channel]); },
  web_audio_is_playing__deps: ['$WebAudio'],
  web_audio_is_playing: function (channel, fallbackLength) {
    return WebAudio.live(WebAudio.channels[channel], fallbackLength) ? 1 : 0;
  },
  web_audio_set_volume__deps: ['$WebAudio'],
  web_audio_set_volume: function (channel, volume) { WebAudio.setVolume(WebAudio.channels[channel], volume); },

  web_audio_music_play__deps: ['$WebAudio'],
  web_audio_music_play: function (id, loop) {
    WebAudio.stop(WebAudio.music);
    WebAudio.music = WebAudio.newTrack(id, !!loop, WebAudio.musicVolume, 0);
    WebAudio.refresh(WebAudio.music);
  },
  web_audio_music_stop__deps: ['$WebAudio'],
  web_audio_music_stop: function () { WebAudio.stop(WebAudio.music); },
  web_audio_music_pause__deps: ['$WebAudio'],
  web_audio_music_pause: function () { WebAudio.pause(WebAudio.music); },
  web_audio_music_resume__deps: ['$WebAudio'],
  web_audio_music_resume: function () { WebAudio.resume(WebAudio.music); },
  web_audio_music_is_playing__deps: ['$WebAudio'],
  web_audio_music_is_playing: function (fallbackLength) { return WebAudio.live(WebAudio.music, fallbackLength) ? 1 : 0; },
  web_audio_music_set_volume__deps: ['$WebAudio'],
  web_audio_music_set_volume: function (volume) {
    WebAudio.musicVolume = volume;
    WebAudio.setVolume(WebAudio.music, volume);
  },
});
