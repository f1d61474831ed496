// The page side of the browser window: the canvas and its 2D drawing, pointer, touch and key input, the
// browser's back button and the page's lifecycle. WebWindow.cpp and WebRenderer.cpp call these functions.
var LibraryPhWebWindow = {
    $PHW: {
        canvas: null,
        screen: null,  // the canvas's own 2D context
        ctx: null,     // the context drawn into now: the screen's, or a screenshot's
        shot: null,
        depth: 0,  // clip rectangles pushed in this frame
        events: [],
        pointer: null,
        pictures: [],
        pixels: [],  // per picture: its RGBA bytes, kept once it was tinted
        tinted: null,
        tintedPixels: 0,
        layouts: null,
        metrics: null,
        foreground: true,
        lifecycle: 0,
        lifecycleArg: 0,
        family: '"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC", "Source Han Sans SC", ' +
            '"PingFang SC", "Hiragino Sans GB", "Microsoft YaHei", sans-serif',
        // Key names as KeyCode indices in WebWindow.cpp's table; other keys are -1.
        keys: {
            'Escape': 0,
            'Backspace': 0,
            'GoBack': 0,
            'BrowserBack': 0,
            'ArrowLeft': 1,
            'ArrowRight': 2,
            'ArrowUp': 3,
            'ArrowDown': 4,
            ' ': 5,
            'Spacebar': 5,
            'Enter': 6,
            'a': 7,
            'A': 7,
            'd': 8,
            'D': 8,
            's': 9,
            'S': 9,
            'w': 10,
            'W': 10
        },

        css: function(rgba) {
            rgba = rgba >>> 0;
            return 'rgba(' + (rgba >>> 24) + ',' + ((rgba >>> 16) & 255) + ',' + ((rgba >>> 8) & 255) + ',' +
                ((rgba & 255) / 255) + ')';
        },

        // A position of a mouse or touch event in canvas pixels (what the viewport letterboxes).
        at: function(e) {
            var c = PHW.canvas, r = c.getBoundingClientRect();
            var sx = r.width > 0 ? c.width / r.width : 1, sy = r.height > 0 ? c.height / r.height : 1;
            return [(e.clientX - r.left) * sx, (e.clientY - r.top) * sy];
        },
        push: function(type, p, key) {
            PHW.events.push([type, p ? p[0] : -1, p ? p[1] : -1, key]);
        },

        report: function(foreground) {
            if (foreground === PHW.foreground) return;
            PHW.foreground = foreground;
            // Called at once: a hidden page may never get another animation frame, so the state is kept now.
            if (PHW.lifecycle) wasmTable.get(PHW.lifecycle)(PHW.lifecycleArg, foreground ? 1 : 0);
        },

        listen: function(c) {
            c.style.touchAction = 'none';
            c.style.userSelect = 'none';
            var down = function(e, id) {
                if (PHW.pointer !== null) return false;
                PHW.pointer = id;
                PHW.push(1, PHW.at(e), 0);
                return true;
            };
            var move = function(e, id) {
                if (PHW.pointer === id) PHW.push(2, PHW.at(e), 0);
            };
            var up = function(e, id, cancelled) {
                if (PHW.pointer !== id) return;
                PHW.pointer = null;
                PHW.push(cancelled ? 4 : 3, cancelled ? null : PHW.at(e), 0);
            };
            if (window.PointerEvent) {
                c.addEventListener('pointerdown', function(e) {
                    if (e.pointerType === 'mouse' && e.button !== 0) return;
                    if (down(e, e.pointerId)) {
                        try {
                            c.setPointerCapture(e.pointerId);
                        } catch (err) {
                        }
                    }
                    e.preventDefault();
                });
                c.addEventListener('pointermove', function(e) { move(e, e.pointerId); });
                c.addEventListener('pointerup', function(e) { up(e, e.pointerId, false); });
                c.addEventListener('pointercancel', function(e) { up(e, e.pointerId, true); });
                c.addEventListener('lostpointercapture', function(e) { up(e, e.pointerId, true); });
            } else {
                c.addEventListener('mousedown', function(e) {
                    if (e.button === 0) down(e, 'mouse');
                });
                window.addEventListener('mousemove', function(e) { move(e, 'mouse'); });
                window.addEventListener('mouseup', function(e) {
                    if (e.button === 0) up(e, 'mouse', false);
                });
                var touch = function(handler, cancelled) {
                    return function(e) {
                        for (var i = 0; i < e.changedTouches.length; ++i) {
                            var t = e.changedTouches[i];
                            handler(t, 't' + t.identifier, cancelled);
                        }
                        e.preventDefault();
                    };
                };
                c.addEventListener('touchstart', touch(down), {passive: false});
                c.addEventListener('touchmove', touch(move), {passive: false});
                c.addEventListener('touchend', touch(up, false), {passive: false});
                c.addEventListener('touchcancel', touch(up, true), {passive: false});
            }
            var key = function(pressed) {
                return function(e) {
                    if (e.repeat || e.isComposing) return;
                    var k = PHW.keys.hasOwnProperty(e.key) ? PHW.keys[e.key] : -1;
                    if (k >= 0) e.preventDefault();  // no page scrolling or leaving on Backspace
                    PHW.push(pressed ? 5 : 6, null, k);
                };
            };
            window.addEventListener('keydown', key(true));
            window.addEventListener('keyup', key(false));
            // The browser's back button: one page of history of our own, asked for again after each use.
            try {
                history.pushState({puzzlehall: 1}, '');
                window.addEventListener('popstate', function() {
                    PHW.push(5, null, 0);
                    PHW.push(6, null, 0);
                    history.pushState({puzzlehall: 1}, '');
                });
            } catch (err) {
            }
            document.addEventListener(
                'visibilitychange', function() { PHW.report(document.visibilityState !== 'hidden'); });
            // A touch held while the page loses the focus ends there.
        window.addEventListener('blur', function() {
            if (PHW.pointer === null) return;
            PHW.pointer = null;
            PHW.push(4, null, 0);
        });
        window.addEventListener('pagehide', function() { PHW.report(false); });
            window.addEventListener(
                'pageshow', function() { PHW.report(document.visibilityState !== 'hidden'); });
        },

        reset: function(ctx, w, h) {
            while (PHW.depth > 0) {
                ctx.restore();
                --PHW.depth;
            }
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            ctx.globalAlpha = 1;
            ctx.globalCompositeOperation = 'source-over';
            ctx.imageSmoothingEnabled = true;
            ctx.fillStyle = '#000';
            ctx.fillRect(0, 0, w, h);
        },

        // The picture multiplied by an RGB tint, made once per picture and tint.
        tint: function(id, rgb) {
            var key = id * 16777216 + rgb;
            var made = PHW.tinted.get(key);
            if (made) return made;
            var src = PHW.pictures[id];
            var w = src.width, h = src.height;
            if (!PHW.pixels[id]) PHW.pixels[id] = src.getContext('2d').getImageData(0, 0, w, h).data;
            var from = PHW.pixels[id];
            var c = document.createElement('canvas');
            c.width = w;
            c.height = h;
            var g = c.getContext('2d');
            var img = g.createImageData(w, h), to = img.data;
            var tr = rgb >>> 16, tg = (rgb >>> 8) & 255, tb = rgb & 255;
            for (var i = 0; i < to.length; i += 4) {
                to[i] = from[i] * tr / 255;
                to[i + 1] = from[i + 1] * tg / 255;
                to[i + 2] = from[i + 2] * tb / 255;
                to[i + 3] = from[i + 3];
            }
            g.putImageData(img, 0, 0);
            // Particles fade through many tints: past the budget the copies are made again as drawn.
            if (PHW.tintedPixels + w * h > (8 << 20)) {
                PHW.tinted.clear();
                PHW.tintedPixels = 0;
            }
            PHW.tinted.set(key, c);
            PHW.tintedPixels += w * h;
            return c;
        },
        source: function(id, rgba) {
            var rgb = (rgba >>> 8) & 0xFFFFFF;
            return rgb === 0xFFFFFF ? PHW.pictures[id] : PHW.tint(id, rgb);
        },

        // Font ascent and line height of a size, as the browser's font gives them.
        metric: function(px) {
            var m = PHW.metrics.get(px);
            if (m) return m;
            var t = PHW.ctx.measureText('Mg\u56fd');
            var ascent = t.fontBoundingBoxAscent, descent = t.fontBoundingBoxDescent;
            if (!(ascent > 0)) ascent = px * 0.8;
            if (!(descent >= 0)) descent = px * 0.2;
            m = {ascent: ascent, height: ascent + descent};
            PHW.metrics.set(px, m);
            return m;
        },
        // Lines of a text and their widths at a size, kept for the next frames.
        layout: function(text, px) {
            var key = px + '\x1f' + text;
            var l = PHW.layouts.get(key);
            if (l) return l;
            var lines = text.split('\n'), widths = [], width = 0;
            for (var i = 0; i < lines.length; ++i) {
                widths.push(PHW.ctx.measureText(lines[i]).width);
                width = Math.max(width, widths[i]);
            }
            var m = PHW.metric(px);
            l = {
                lines: lines,
                widths: widths,
                width: width,
                ascent: m.ascent,
                skip: m.height,
                height: m.height * lines.length
            };
            if (PHW.layouts.size > 4000) PHW.layouts.clear();
            PHW.layouts.set(key, l);
            return l;
        },
    },

    ph_web_canvas_open__deps: ['$PHW'],
    ph_web_canvas_open: function(lifecycle, arg) {
        var c = (typeof Module !== 'undefined' && Module['canvas']) || document.getElementById('canvas');
        if (!c) {
            c = document.createElement('canvas');
            c.id = 'canvas';
            document.body.appendChild(c);
        }
        var ctx = c.getContext('2d', {alpha: false});
        if (!ctx) return 0;
        // A canvas the page gave no size of its own (its shown size follows its pixel size, which is set
        // from the shown size each frame) fills the page instead.
        var before = c.getBoundingClientRect();
        c.width += 8;
        c.height += 8;
        var after = c.getBoundingClientRect();
        c.width -= 8;
        c.height -= 8;
        if (after.width !== before.width || after.height !== before.height) {
            document.documentElement.style.height = '100%';
            document.body.style.height = '100%';
            document.body.style.margin = '0';
            document.body.style.background = '#000';
            c.style.display = 'block';
            c.style.width = '100%';
            c.style.height = '100%';
        }
        PHW.canvas = c;
        PHW.screen = ctx;
        PHW.ctx = ctx;
        PHW.tinted = new Map();
        PHW.layouts = new Map();
        PHW.metrics = new Map();
        PHW.lifecycle = lifecycle;
        PHW.lifecycleArg = arg;
        PHW.foreground = document.visibilityState !== 'hidden';
        PHW.listen(c);
        return 1;
    },

    // Gives the canvas one pixel per device pixel of its shown size; writes that size (w, h).
    ph_web_canvas_fit__deps: ['$PHW'],
    ph_web_canvas_fit: function(out) {
        var c = PHW.canvas;
        var r = c.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
        if (r.width > 0 && r.height > 0) {
            var w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
            if (c.width !== w) c.width = w;
            if (c.height !== h) c.height = h;
        }
        HEAP32[out >> 2] = c.width;
        HEAP32[(out >> 2) + 1] = c.height;
    },

    // The next input event: type (1 down, 2 move, 3 up, 4 cancel, 5 key down, 6 key up), x, y, key.
    ph_web_next_event__deps: ['$PHW'],
    ph_web_next_event: function(out) {
        var e = PHW.events.shift();
        if (!e) return 0;
        HEAP32[out >> 2] = e[0];
        HEAPF32[(out >> 2) + 1] = e[1];
        HEAPF32[(out >> 2) + 2] = e[2];
        HEAP32[(out >> 2) + 3] = e[3];
        return 1;
    },

    // Starts a frame in black: on the canvas, or (shot) on a picture of w × h for a screenshot.
    ph_web_frame_begin__deps: ['$PHW'],
    ph_web_frame_begin: function(shot, w, h) {
        if (shot) {
            PHW.shot = document.createElement('canvas');
            PHW.shot.width = w;
            PHW.shot.height = h;
            PHW.ctx = PHW.shot.getContext('2d', {alpha: false});
        } else {
            PHW.ctx = PHW.screen;
            w = PHW.canvas.width;
            h = PHW.canvas.height;
        }
        PHW.depth = 0;
        PHW.reset(PHW.ctx, w, h);
    },
    ph_web_frame_end__deps: ['$PHW'],
    ph_web_frame_end: function() {
        while (PHW.depth > 0) {
            PHW.ctx.restore();
            --PHW.depth;
        }
    },

    // The screenshot's PNG bytes in memory from malloc (length at outLen); 0 when there is none.
    ph_web_shot_png__deps: ['$PHW', 'malloc'],
    ph_web_shot_png: function(outLen) {
        var shot = PHW.shot;
        PHW.shot = null;
        PHW.ctx = PHW.screen;
        if (!shot) return 0;
        var url = shot.toDataURL('image/png');
        var comma = url.indexOf(',');
        if (url.slice(0, comma).indexOf('image/png') < 0) return 0;
        var bytes = atob(url.slice(comma + 1));
        var p = _malloc(bytes.length);
        if (!p) return 0;
        for (var i = 0; i < bytes.length; ++i) HEAPU8[p + i] = bytes.charCodeAt(i);
        HEAP32[outLen >> 2] = bytes.length;
        return p;
    },

    // A decoded picture (w × h RGBA bytes, not premultiplied) kept on the page; its id.
    ph_web_picture_add__deps: ['$PHW'],
    ph_web_picture_add: function(rgba, w, h) {
        var c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        var g = c.getContext('2d');
        var img = g.createImageData(w, h);
        img.data.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
        g.putImageData(img, 0, 0);
        var id = PHW.pictures.indexOf(null);
        if (id < 0) id = PHW.pictures.length;
        PHW.pictures[id] = c;
        return id;
    },
    ph_web_picture_drop__deps: ['$PHW'],
    ph_web_picture_drop: function(id) {
        PHW.pictures[id] = null;
        PHW.pixels[id] = null;
        PHW.tinted.forEach(function(c, key) {
            if (Math.floor(key / 16777216) === id) {
                PHW.tintedPixels -= c.width * c.height;
                PHW.tinted.delete(key);
            }
        });
    },

    // The part (sx, sy, sw, sh) of a picture under the transform from picture pixels to output pixels.
    ph_web_draw_picture__deps: ['$PHW'],
    ph_web_draw_picture: function(id, a, b, c, d, e, f, sx, sy, sw, sh, rgba, additive) {
        var ctx = PHW.ctx;
        ctx.setTransform(a, b, c, d, e, f);
        ctx.globalAlpha = (rgba & 255) / 255;
        ctx.globalCompositeOperation = additive ? 'lighter' : 'source-over';
        ctx.drawImage(PHW.source(id, rgba), sx, sy, sw, sh, 0, 0, sw, sh);
    },

    // The whole picture once per square: n records of (x, y, size, tint), (x, y) the output position of the
    // picture's top-left corner and (a, b, c, d) the picture-to-output scale of a square of size 1.
    ph_web_draw_squares__deps: ['$PHW'],
    ph_web_draw_squares: function(id, a, b, c, d, squares, n, additive) {
        var ctx = PHW.ctx;
        ctx.globalCompositeOperation = additive ? 'lighter' : 'source-over';
        var f = squares >> 2;
        for (var i = 0; i < n; ++i, f += 4) {
            var s = HEAPF32[f + 2], rgba = HEAPU32[f + 3];
            ctx.setTransform(a * s, b * s, c * s, d * s, HEAPF32[f], HEAPF32[f + 1]);
            ctx.globalAlpha = (rgba & 255) / 255;
            ctx.drawImage(PHW.source(id, rgba), 0, 0);
        }
    },

    ph_web_fill_rect__deps: ['$PHW'],
    ph_web_fill_rect: function(a, b, c, d, e, f, x, y, w, h, rgba) {
        var ctx = PHW.ctx;
        ctx.setTransform(a, b, c, d, e, f);
        ctx.globalAlpha = 1;
        ctx.globalCompositeOperation = 'source-over';
        ctx.fillStyle = PHW.css(rgba);
        ctx.fillRect(x, y, w, h);
    },

    // A rectangle filled with a linear gradient from (x0, y0) to (x1, y1), local coordinates.
    ph_web_fill_gradient__deps: ['$PHW'],
    ph_web_fill_gradient: function(a, b, c, d, e, f, x, y, w, h, x0, y0, x1, y1, from, to) {
        var ctx = PHW.ctx;
        ctx.setTransform(a, b, c, d, e, f);
        ctx.globalAlpha = 1;
        ctx.globalCompositeOperation = 'source-over';
        var g = ctx.createLinearGradient(x0, y0, x1, y1);
        g.addColorStop(0, PHW.css(from));
        g.addColorStop(1, PHW.css(to));
        ctx.fillStyle = g;
        ctx.fillRect(x, y, w, h);
    },

    // A path of n points (x, y pairs): filled when fill has alpha and closed, stroked when width > 0.
    ph_web_draw_path__deps: ['$PHW'],
    ph_web_draw_path: function(a, b, c, d, e, f, points, n, closed, fill, width, stroke, round) {
        var ctx = PHW.ctx;
        ctx.setTransform(a, b, c, d, e, f);
        ctx.globalAlpha = 1;
        ctx.globalCompositeOperation = 'source-over';
        ctx.beginPath();
        var p = points >> 2;
        for (var i = 0; i < n; ++i) {
            if (i === 0)
                ctx.moveTo(HEAPF32[p], HEAPF32[p + 1]);
            else
                ctx.lineTo(HEAPF32[p + 2 * i], HEAPF32[p + 2 * i + 1]);
        }
        if (closed) ctx.closePath();
        if (closed && (fill & 255)) {
            ctx.fillStyle = PHW.css(fill);
            ctx.fill();
        }
        if (width > 0 && (stroke & 255)) {
            ctx.lineWidth = width;
            ctx.lineCap = round ? 'round' : 'butt';
            ctx.lineJoin = round ? 'round' : 'miter';
            ctx.strokeStyle = PHW.css(stroke);
            ctx.stroke();
        }
    },

    ph_web_fill_circle__deps: ['$PHW'],
    ph_web_fill_circle: function(a, b, c, d, e, f, x, y, r, rgba) {
        var ctx = PHW.ctx;
        ctx.setTransform(a, b, c, d, e, f);
        ctx.globalAlpha = 1;
        ctx.globalCompositeOperation = 'source-over';
        ctx.beginPath();
        ctx.arc(x, y, r, 0, 2 * Math.PI);
        ctx.fillStyle = PHW.css(rgba);
        ctx.fill();
    },

    // Text of lines split at '\n', size px, in the box (0, 0, w, h) of the transform's space (y down, one
    // unit per output pixel along the text): aligned 0 left, 1 centre, 2 right, centred from top to bottom.
    ph_web_draw_text__deps: ['$PHW'],
    ph_web_draw_text: function(text, px, a, b, c, d, e, f, w, h, rgba, align) {
        var ctx = PHW.ctx;
        ctx.setTransform(a, b, c, d, e, f);
        ctx.globalAlpha = 1;
        ctx.globalCompositeOperation = 'source-over';
        ctx.font = px + 'px ' + PHW.family;
        ctx.textAlign = 'left';
        ctx.textBaseline = 'alphabetic';
        ctx.fillStyle = PHW.css(rgba);
        var l = PHW.layout(UTF8ToString(text), px);
        var x0 = align === 0 ? 0 : align === 2 ? w - l.width : (w - l.width) / 2;
        var y0 = (h - l.height) / 2 + l.ascent;
        for (var i = 0; i < l.lines.length; ++i) {
            var free = l.width - l.widths[i];
            var x = x0 + (align === 0 ? 0 : align === 2 ? free : free / 2);
            ctx.fillText(l.lines[i], x, y0 + i * l.skip);
        }
    },

    // Clips what follows to the output rectangle (x, y, w, h) until the matching pop.
    ph_web_push_clip__deps: ['$PHW'],
    ph_web_push_clip: function(x, y, w, h) {
        var ctx = PHW.ctx;
        ctx.save();
        ++PHW.depth;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.beginPath();
        ctx.rect(x, y, w, h);
        ctx.clip();
    },
    ph_web_pop_clip__deps: ['$PHW'],
    ph_web_pop_clip: function() {
        if (PHW.depth === 0) return;
        PHW.ctx.restore();
        --PHW.depth;
    },
};

mergeInto(LibraryManager.library, LibraryPhWebWindow);
