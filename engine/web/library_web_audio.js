// The page side of the browser's sound: one Web Audio context, a music track and effects, each through its
// own volume. Browsers start sound only after a user gesture: until then the context waits suspended, the
// music asked for starts with the first gesture, effects asked before it stay silent.
var LibraryPhWebAudio = {
    $PHA: {
        ctx: null,
        music: null,    // gain of the music
        effects: null,  // gain of the effects
        sounds: null,   // file → {buffer, bad, waiting: [functions run once decoded]}
        unlocked: false,
        track: null,
        voices: null,  // effect id → {source, gain}
        order: [],     // effect ids in the order they started
        maxVoices: 16,

        // A decoded sound, or null; fn runs when it is (and only if it decodes).
        whenReady: function(file, fn) {
            var s = PHA.sounds.get(file);
            if (!s || s.bad) return;
            if (s.buffer)
                fn(s.buffer);
            else
                s.waiting.push(fn);
        },

        position: function(t) {
            var elapsed = PHA.ctx.currentTime - t.startedAt, d = t.buffer.duration;
            if (!(d > 0)) return 0;
            return t.loop ? elapsed % d : Math.min(elapsed, d);
        },
        startTrack: function(t) {
            if (PHA.track !== t || t.paused || t.source || !t.buffer) return;
            if (!t.loop && t.offset >= t.buffer.duration) return;
            var src = PHA.ctx.createBufferSource();
            src.buffer = t.buffer;
            src.loop = t.loop;
            src.connect(PHA.music);
            src.onended = function() {
                if (t.source === src) t.source = null;
            };
            src.start(0, t.offset);
            t.startedAt = PHA.ctx.currentTime - t.offset;
            t.source = src;
        },
        haltTrack: function(t) {
            if (!t || !t.source) return;
            var src = t.source;
            t.source = null;
            try {
                src.stop();
            } catch (err) {
            }
            src.disconnect();
        },

        stopVoice: function(id) {
            var v = PHA.voices.get(id);
            if (!v) return;
            PHA.voices.delete(id);
            var i = PHA.order.indexOf(id);
            if (i >= 0) PHA.order.splice(i, 1);
            if (v.source) {
                try {
                    v.source.stop();
                } catch (err) {
                }
                v.source.disconnect();
            }
            v.stopped = true;
        },

        unlock: function() {
            PHA.unlocked = true;
            if (PHA.ctx.state !== 'running' && document.visibilityState !== 'hidden') PHA.ctx.resume();
        },
    },

    ph_web_audio_open__deps: ['$PHA'],
    ph_web_audio_open: function() {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return 0;
        try {
            PHA.ctx = new Context();
        } catch (err) {
            return 0;
        }
        PHA.music = PHA.ctx.createGain();
        PHA.effects = PHA.ctx.createGain();
        PHA.music.connect(PHA.ctx.destination);
        PHA.effects.connect(PHA.ctx.destination);
        PHA.sounds = new Map();
        PHA.voices = new Map();
        PHA.unlocked = PHA.ctx.state === 'running';
        // Only the person's own input counts as a gesture (a page's synthetic events do not start sound).
        var gesture = function(e) {
            if (e.isTrusted) PHA.unlock();
        };
        ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function(
            name) { window.addEventListener(name, gesture, true); });
        // A hidden page makes no sound; it goes on where it was when shown again.
        document.addEventListener('visibilitychange', function() {
            if (document.visibilityState === 'hidden')
                PHA.ctx.suspend();
            else if (PHA.unlocked)
                PHA.ctx.resume();
        });
        return 1;
    },

    // Hands a sound file's bytes to the browser to decode (once per file).
    ph_web_audio_load__deps: ['$PHA'],
    ph_web_audio_load: function(name, data, len) {
        var file = UTF8ToString(name);
        if (PHA.sounds.has(file)) return;
        var s = {buffer: null, bad: false, waiting: []};
        PHA.sounds.set(file, s);
        var bytes = HEAPU8.slice(data, data + len).buffer;
        var done = function(buffer) {
            s.buffer = buffer;
            var waiting = s.waiting;
            s.waiting = [];
            waiting.forEach(function(fn) { fn(buffer); });
        };
        var failed = function(err) {
            s.bad = true;
            s.waiting = [];
            console.log('sound ' + file + ' cannot be played: ' + (err && err.message ? err.message : err));
        };
        try {
            var p = PHA.ctx.decodeAudioData(bytes, done, failed);
            if (p && p.catch) p.catch(function() {});
        } catch (err) {
            failed(err);
        }
    },

    ph_web_audio_music_play__deps: ['$PHA'],
    ph_web_audio_music_play: function(name, loop) {
        PHA.haltTrack(PHA.track);
        var t = {
            file: UTF8ToString(name),
            loop: !!loop,
            paused: false,
            offset: 0,
            startedAt: 0,
            source: null,
            buffer: null
        };
        PHA.track = t;
        PHA.whenReady(t.file, function(buffer) {
            t.buffer = buffer;
            PHA.startTrack(t);
        });
    },
    ph_web_audio_music_stop__deps: ['$PHA'],
    ph_web_audio_music_stop: function() {
        PHA.haltTrack(PHA.track);
        PHA.track = null;
    },
    ph_web_audio_music_pause__deps: ['$PHA'],
    ph_web_audio_music_pause: function() {
        var t = PHA.track;
        if (!t || t.paused) return;
        if (t.source) t.offset = PHA.position(t);
        PHA.haltTrack(t);
        t.paused = true;
    },
    ph_web_audio_music_resume__deps: ['$PHA'],
    ph_web_audio_music_resume: function() {
        var t = PHA.track;
        if (!t || !t.paused) return;
        t.paused = false;
        PHA.startTrack(t);
    },

    ph_web_audio_effect_play__deps: ['$PHA'],
    ph_web_audio_effect_play: function(name, loop, id) {
        var v = {source: null, stopped: false};
        PHA.voices.set(id, v);
        PHA.order.push(id);
        // Every voice busy: the oldest gives way.
        while (PHA.order.length > PHA.maxVoices) PHA.stopVoice(PHA.order[0]);
        if (!PHA.unlocked) {
            PHA.stopVoice(id);  // no sound before the first gesture; it would burst out with it
            return;
        }
        var asked = PHA.ctx.currentTime;
        PHA.whenReady(UTF8ToString(name), function(buffer) {
            // Decoded too late for a short effect to still mean anything: skipped.
            if (v.stopped || (!loop && PHA.ctx.currentTime - asked > 0.3)) return PHA.stopVoice(id);
            var src = PHA.ctx.createBufferSource();
            src.buffer = buffer;
            src.loop = !!loop;
            src.connect(PHA.effects);
            src.onended = function() {
                if (v.source === src) PHA.stopVoice(id);
            };
            v.source = src;
            src.start(0);
        });
    },
    ph_web_audio_effect_stop__deps: ['$PHA'],
    ph_web_audio_effect_stop: function(id) { PHA.stopVoice(id); },
    ph_web_audio_effect_stop_all__deps: ['$PHA'],
    ph_web_audio_effect_stop_all:
        function() { PHA.order.slice().forEach(function(id) { PHA.stopVoice(id); }); },

    // Volume 0..1 of the music (which 0) or of the effects (which 1).
    ph_web_audio_volume__deps: ['$PHA'],
    ph_web_audio_volume: function(
        which, v) { (which ? PHA.effects : PHA.music).gain.value = Math.min(1, Math.max(0, v)); },

    // For checks on the page: 'running' once sound can be heard, and the music's state.
    ph_web_audio_state__deps: ['$PHA'],
    ph_web_audio_state: function() {
        var t = PHA.track;
        return (PHA.ctx && PHA.ctx.state === 'running' ? 1 : 0) | (t && t.source ? 2 : 0) |
            (t && t.paused ? 4 : 0) | (PHA.voices ? PHA.voices.size << 3 : 0);
    },
};

mergeInto(LibraryManager.library, LibraryPhWebAudio);
