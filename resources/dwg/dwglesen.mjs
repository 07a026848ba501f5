// Reads a DWG drawing from stdin and writes what Korvida's CAD import needs of it as JSON
// lines on stdout: the header, layers, layouts, then the model's entities and every block
// with its entities. The last line is {"t":"ende"}; a drawing with more entities than the
// import takes ends in {"t":"kappe"} instead. Any failure: a short text on stderr, exit 1.
import { Dwg_Object_Type, LibreDwg } from '@mlightcad/libredwg-web';
import { fileURLToPath } from 'node:url';
import { writeSync } from 'node:fs';

// The caller names the most entities it takes as the first argument.
const hoechsteelemente = Number(process.argv[2]) || 10000000;
// Bits of libredwg's error code from which on the drawing is unusable.
const fehler_kritisch = 128;

// The library reports warnings through console.log; stdout is ours alone.
console.log = console.info = console.warn = console.debug = (...a) => process.stderr.write(a.join(' ') + '\n');

let puffer = [];
let gepuffert = 0;
function zeile(o) {
    puffer.push(JSON.stringify(o));
    gepuffert += 1;
    if (gepuffert >= 4096)
        leeren();
}
function leeren() {
    if (puffer.length) {
        const b = Buffer.from(puffer.join('\n') + '\n');
        let ab = 0;
        while (ab < b.length) {
            try {
                ab += writeSync(1, b, ab);
            } catch (e) {
                if (e.code !== 'EAGAIN')
                    throw e;
            }
        }
    }
    puffer = [];
    gepuffert = 0;
}
function abbrechen(text) {
    leeren();
    process.stderr.write(text + '\n');
    process.exit(1);
}

async function eingabe() {
    const teile = [];
    for await (const t of process.stdin)
        teile.push(t);
    return Buffer.concat(teile);
}

const zahl = (v, vorgabe = 0) => (typeof v === 'number' ? v : vorgabe);
const xy = (p) => [zahl(p?.x), zahl(p?.y)];
// Points go out with their height.
const xyz = (p) => [zahl(p?.x), zahl(p?.y), zahl(p?.z)];
const mit_hoehe = (p, z = 0) => {
    const r = [];
    for (let i = 0; i + 1 < p.length; i += 2) r.push(p[i], p[i + 1], z);
    return r;
};

// Line weights come as the file's index; the model wants 1/100 mm or -1/-2/-3.
const staerken = [0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211];
function staerke(w) {
    if (typeof w !== 'number') return -1;
    if (w >= 0 && w < staerken.length) return staerken[w];
    if (w === 29) return -1;
    if (w === 30) return -2;
    return -3;
}

let anzahl = 0;
function attribute(e, art) {
    if (++anzahl > hoechsteelemente) {
        zeile({ t: 'kappe' });
        leeren();
        process.exit(0);
    }
    const a = { t: 'e', a: art, l: e.layer || '0', c: zahl(e.colorIndex, 256), lw: staerke(e.lineweight) };
    if (typeof e.color === 'number') a.rgb = e.color & 0xffffff;
    if (e.lineType) a.lt = e.lineType;
    return a;
}

function textzeile(e, basis, art) {
    const o = attribute(e, art);
    o.m = xyz(basis.startPoint);
    o.ap = basis.halign || basis.valign ? xyz(basis.endPoint) : o.m;
    o.txt = basis.text ?? '';
    o.h = zahl(basis.textHeight);
    o.wi = zahl(basis.rotation) * 180 / Math.PI;
    o.bf = zahl(basis.xScale, 1);
    o.ha = zahl(basis.halign);
    o.va = zahl(basis.valign);
    o.st = basis.styleName ?? '';
    return lot(o, basis);
}

function bogenpunkte(p, mx, my, r, a1, a2, ccw, n) {
    let spanne = ((a2 - a1) % (2 * Math.PI) + 2 * Math.PI) % (2 * Math.PI);
    if (spanne === 0) spanne = 2 * Math.PI;
    for (let k = 0; k <= n; ++k) {
        const t = a1 + spanne * k / n;
        const tt = ccw ? t : -t;
        p.push(mx + r * Math.cos(tt), my + r * Math.sin(tt));
    }
}

// Hatch outlines as points, arcs in 32 steps (as the DXF reader does).
function schraffur(e) {
    const o = attribute(e, 'schraffur');
    o.voll = e.solidFill === 1;
    o.mu = e.patternName ?? '';
    o.wi = zahl(e.patternAngle) * 180 / Math.PI;
    o.p = [];
    o.sl = [];
    for (const pfad of e.boundaryPaths ?? []) {
        const p = [];
        if (pfad.vertices) {
            const v = pfad.vertices;
            const n = pfad.isClosed ? v.length : v.length - 1;
            if (v.length) p.push(zahl(v[0].x), zahl(v[0].y));
            for (let i = 0; i < n; ++i) {
                const a = v[i], b = v[(i + 1) % v.length];
                const w = zahl(a.bulge);
                if (w !== 0) {
                    const dx = b.x - a.x, dy = b.y - a.y, s = Math.hypot(dx, dy);
                    if (s > 0) {
                        const r = s * (1 + w * w) / (4 * Math.abs(w));
                        const c = (1 / w - w) / 2;
                        const mx = (a.x + b.x - c * dy) / 2, my = (a.y + b.y + c * dx) / 2;
                        const a1 = Math.atan2(a.y - my, a.x - mx);
                        const sweep = 4 * Math.atan(w);
                        for (let k = 1; k <= 16; ++k) {
                            const t = a1 + sweep * k / 16;
                            p.push(mx + r * Math.cos(t), my + r * Math.sin(t));
                        }
                        continue;
                    }
                }
                p.push(zahl(b.x), zahl(b.y));
            }
        } else {
            for (const k of pfad.edges ?? []) {
                const q = [];
                if (!k) continue;
                if (k.type === 1) q.push(...xy(k.start), ...xy(k.end));
                else if (k.type === 2) bogenpunkte(q, zahl(k.center?.x), zahl(k.center?.y), zahl(k.radius), zahl(k.startAngle), zahl(k.endAngle), k.isCCW !== false, 32);
                else if (k.type === 3) {
                    const mx = zahl(k.center?.x), my = zahl(k.center?.y), ux = zahl(k.end?.x), uy = zahl(k.end?.y);
                    const v = zahl(k.lengthOfMinorAxis, 1);
                    const e1 = [];
                    bogenpunkte(e1, 0, 0, 1, zahl(k.startAngle), zahl(k.endAngle), k.isCCW !== false, 32);
                    for (let i = 0; i < e1.length; i += 2)
                        q.push(mx + ux * e1[i] - uy * v * e1[i + 1], my + uy * e1[i] + ux * v * e1[i + 1]);
                } else if (k.type === 4)
                    for (const c of k.controlPoints ?? []) q.push(...xy(c));
                // Consecutive edges share their joints.
                const anfang = p.length >= 2 && q.length >= 2 && p[p.length - 2] === q[0] && p[p.length - 1] === q[1] ? 2 : 0;
                for (let i = anfang; i < q.length; ++i) p.push(q[i]);
            }
        }
        if (p.length >= 2) {
            o.sl.push(p.length / 2);
            o.p.push(...mit_hoehe(p));
        }
    }
    return o;
}

function flaeche(e) {
    const o = attribute(e, 'flaeche');
    // A solid's corners are drawn 1, 2, 4, 3, a face's in order; a triangle
    // repeats its third, as in the file. A face is a wire frame: its hidden edges go with it.
    const c = e.type === '3DFACE'
        ? [xyz(e.corner1), xyz(e.corner2), xyz(e.corner3), xyz(e.corner4 ?? e.corner3)]
        : [xyz(e.corner1), xyz(e.corner2), xyz(e.corner4 ?? e.corner3), xyz(e.corner3)];
    o.p = c.flat();
    if (e.type === '3DFACE') {
        o.nk = true;
        o.vk = zahl(e.flag) & 15;
    }
    return o;
}

// The normal of a 2-D entity's plane where it is not the drawing's own: the import puts the
// entity from that plane's coordinates into the world's.
function lot(o, e) {
    const r = e.extrusionDirection;
    if (r && !(r.x === 0 && r.y === 0 && r.z === 1)) o.ex = xyz(r);
    return o;
}

// Kinds that give no geometry here go out by name, so the import can say what it left out, as
// for a DXF file.
function anderes(e, name) {
    const o = attribute(e, 'anderes');
    o.n = name;
    return o;
}
const ohneumsetzung = new Set(['VIEWPORT', 'ATTDEF']);

function element(e) {
    let o;
    switch (e.type) {
    case 'POINT':
        o = attribute(e, 'punkt');
        o.p = xyz(e.position);
        return [o];
    case 'LINE':
        o = attribute(e, 'linie');
        o.p = [...xyz(e.startPoint), ...xyz(e.endPoint)];
        return [o];
    case 'CIRCLE':
        o = attribute(e, 'kreis');
        o.m = xyz(e.center);
        o.r = zahl(e.radius);
        return [lot(o, e)];
    case 'ARC':
        o = attribute(e, 'bogen');
        o.m = xyz(e.center);
        o.r = zahl(e.radius);
        o.s = zahl(e.startAngle) * 180 / Math.PI;
        o.e = zahl(e.endAngle) * 180 / Math.PI;
        return [lot(o, e)];
    case 'ELLIPSE':
        o = attribute(e, 'ellipse');
        o.m = xyz(e.center);
        o.ax = xyz(e.majorAxisEndPoint);
        o.v = zahl(e.axisRatio, 1);
        o.s = zahl(e.startAngle);
        o.e = zahl(e.endAngle, 2 * Math.PI);
        return [lot(o, e)];
    case 'LWPOLYLINE':
        o = attribute(e, 'polylinie');
        o.p = (e.vertices ?? []).flatMap((v) => [zahl(v.x), zahl(v.y), zahl(e.elevation)]);
        o.w = (e.vertices ?? []).map((v) => zahl(v.bulge));
        // Of the flags 512 is closed; 1 says the polyline has a normal of its own.
        o.g = (zahl(e.flag) & 512) !== 0;
        return [lot(o, e)];
    case 'POLYLINE2D':
    case 'POLYLINE3D': {
        // Meshes and polyface meshes are no outlines.
        if (zahl(e.flag) & (16 | 64)) return [anderes(e, 'MESH')];
        o = attribute(e, 'polylinie');
        const v = (e.vertices ?? []).filter((p) => !(zahl(p.flag) & 16));
        // A 2-D polyline lies in its plane at its elevation; a 3-D one's vertices are the world's.
        o.p = e.type === 'POLYLINE2D' ? v.flatMap((p) => [zahl(p.x), zahl(p.y), zahl(e.elevation)]) : v.flatMap(xyz);
        o.w = v.map((p) => zahl(p.bulge));
        o.g = (zahl(e.flag) & 1) !== 0;
        return [e.type === 'POLYLINE2D' ? lot(o, e) : o];
    }
    case 'LEADER':
        o = attribute(e, 'polylinie');
        o.p = (e.vertices ?? []).flatMap(xyz);
        o.w = (e.vertices ?? []).map(() => 0);
        return [o];
    case 'SPLINE':
        o = attribute(e, 'spline');
        o.gr = zahl(e.degree, 3);
        o.g = (zahl(e.flag) & 1) !== 0;
        o.p = (e.controlPoints ?? []).flatMap(xyz);
        o.k = e.knots ?? [];
        if (e.weights && e.weights.length) o.gw = e.weights;
        o.pp = (e.fitPoints ?? []).flatMap(xyz);
        return [o];
    case 'TEXT':
        return [textzeile(e, e, 'text')];
    case 'MTEXT': {
        o = attribute(e, 'text');
        o.mt = true;
        o.m = xyz(e.insertionPoint);
        o.txt = e.text ?? '';
        o.h = zahl(e.textHeight);
        const d = e.direction;
        o.wi = d && (d.x || d.y) ? Math.atan2(d.y, d.x) * 180 / Math.PI : zahl(e.rotation) * 180 / Math.PI;
        o.an = zahl(e.attachmentPoint, 1);
        o.bb = zahl(e.rectWidth);
        o.st = e.styleName ?? '';
        o.zf = zahl(e.lineSpacing, 1);
        // Columns: static 1, filled by height 2.
        if (e.columnType === 1 || e.columnType === 2) {
            o.sp = { art: e.columnType, b: zahl(e.columnWidth), r: zahl(e.columnGutter), auto: !!e.columnAutoHeight,
                h: zahl(e.rectHeight), hh: Array.from(e.columnHeights ?? [], (v) => zahl(v)) };
        }
        return [o];
    }
    case 'SOLID':
    case 'TRACE':
        return [lot(flaeche(e), e)];
    case '3DFACE':
        return [flaeche(e)];
    case 'HATCH':
        return [lot(schraffur(e), e)];
    case 'INSERT': {
        o = attribute(e, 'einfuegung');
        o.n = e.name ?? '';
        o.m = xyz(e.insertionPoint);
        o.sx = zahl(e.xScale, 1);
        o.sy = zahl(e.yScale, 1);
        o.wi = zahl(e.rotation) * 180 / Math.PI;
        o.sp = Math.max(1, zahl(e.columnCount, 1));
        o.ze = Math.max(1, zahl(e.rowCount, 1));
        o.sa = zahl(e.columnSpacing);
        o.za = zahl(e.rowSpacing);
        const r = [lot(o, e)];
        for (const a of e.attribs ?? [])
            if (a && a.text && !(zahl(a.flags) & 1))
                r.push(textzeile(a, a.text, 'text'));
        return r;
    }
    case 'DIMENSION':
        // The drawn dimension lives in its own block, in world coordinates, moved only by the
        // point a copy of it gives (in its plane).
        if (!e.name) return [];
        o = attribute(e, 'einfuegung');
        o.n = e.name;
        o.m = xyz(e.insertionPoint);
        o.bm = true;
        return [lot(o, e)];
    default:
        if (fremd.has(e.handle)) return [anderes(e, fremd.get(e.handle))];
        return e.type && !ohneumsetzung.has(e.type) ? [anderes(e, e.type)] : [];
    }
}

function elemente(liste) {
    for (const e of liste ?? [])
        if (e && e.isVisible !== false)
            for (const o of element(e))
                zeile(o);
}

const daten = await eingabe();
if (daten.length < 6)
    abbrechen('too short');
const wasm = fileURLToPath(new URL('./node_modules/@mlightcad/libredwg-web/wasm/', import.meta.url));
const lib = await LibreDwg.create(wasm);
const modul = lib.wasmInstance;
// The wrapper converts neither MINSERT nor TRACE; they carry INSERT's and SOLID's fields, read
// by name. A MINSERT's attributes sit elsewhere than an INSERT's, so they are left out.
const festart = lib.dwg_object_get_fixedtype.bind(lib);
const attribute_von = lib.dwg_entity_insert_get_attribs.bind(lib);
let minsert = false;
// Entity kinds the wrapper does not convert at all are read as a RAY, whose fields they lack, and
// remembered by their handle (as the wrapper writes it) to be named by the names their DXF twins
// carry: polyline meshes as MESH, entities of classes the library does not know as the proxies
// they are in DXF.
const T = Dwg_Object_Type;
const ungewandelt = new Map([[T.DWG_TYPE_HELIX, 'HELIX'], [T.DWG_TYPE_MESH, 'MESH'], [T.DWG_TYPE_REGION, 'REGION'],
    [T.DWG_TYPE_BODY, 'BODY'], [T.DWG_TYPE_EXTRUDEDSURFACE, 'EXTRUDEDSURFACE'], [T.DWG_TYPE_LOFTEDSURFACE, 'LOFTEDSURFACE'],
    [T.DWG_TYPE_NURBSURFACE, 'NURBSURFACE'], [T.DWG_TYPE_PLANESURFACE, 'PLANESURFACE'],
    [T.DWG_TYPE_REVOLVEDSURFACE, 'REVOLVEDSURFACE'], [T.DWG_TYPE_SWEPTSURFACE, 'SWEPTSURFACE'],
    [T.DWG_TYPE_POLYLINE_PFACE, 'MESH'], [T.DWG_TYPE_POLYLINE_MESH, 'MESH'],
    [T.DWG_TYPE_PDFUNDERLAY, 'PDFUNDERLAY'], [T.DWG_TYPE_DWFUNDERLAY, 'DWFUNDERLAY'],
    [T.DWG_TYPE_DGNUNDERLAY, 'DGNUNDERLAY'], [T.DWG_TYPE_UNKNOWN_ENT, 'ACAD_PROXY_ENTITY']]);
const fremd = new Map();
lib.dwg_object_get_fixedtype = (o) => {
    const t = festart(o);
    const name = ungewandelt.get(t);
    if (name !== undefined) {
        const entity = lib.dwg_object_to_entity(o);
        const h = entity ? lib.dwg_object_entity_get_handle_object(entity) : null;
        if (h && h.value !== undefined) {
            fremd.set(h.value.toString(16).toUpperCase(), name);
            return T.DWG_TYPE_RAY;
        }
        return t;
    }
    minsert = t === Dwg_Object_Type.DWG_TYPE_MINSERT;
    if (minsert) return Dwg_Object_Type.DWG_TYPE_INSERT;
    return t === Dwg_Object_Type.DWG_TYPE_TRACE ? Dwg_Object_Type.DWG_TYPE_SOLID : t;
};
lib.dwg_entity_insert_get_attribs = (e) => (minsert ? [] : attribute_von(e));
// The corners of a solid or trace and the points of a text are 2-D in the file, their height
// the entity's elevation: they take it.
const feld = lib.dwg_dynapi_entity_data.bind(lib);
const flach = new Set(['corner1', 'corner2', 'corner3', 'corner4', 'ins_pt', 'alignment_pt']);
lib.dwg_dynapi_entity_data = (e, name) => {
    const v = feld(e, name);
    if (!flach.has(name) || !v || typeof v !== 'object' || typeof v.z === 'number') return v;
    return { ...v, z: zahl(feld(e, 'elevation')) };
};
const datei = 'eingabe.dwg';
modul.FS.writeFile(datei, new Uint8Array(daten.buffer, daten.byteOffset, daten.length));
const ergebnis = modul.dwg_read_file(datei);
modul.FS.unlink(datei);
if (!ergebnis || !ergebnis.data || ergebnis.error >= fehler_kritisch)
    abbrechen('libredwg error ' + (ergebnis ? ergebnis.error : '?'));
const db = lib.convert(ergebnis.data);
// Every drawing has layer 0; without any layer the file was no drawing.
if (!(db.tables?.LAYER?.entries ?? []).length)
    abbrechen('no layers');

const k = db.header ?? {};
const kopf = { t: 'kopf', ver: daten.subarray(0, 6).toString('latin1'), einh: zahl(k.INSUNITS), pd: zahl(k.PDMODE) };
if (k.DWGCODEPAGE) kopf.cp = String(k.DWGCODEPAGE);
if (k.LIMMIN && k.LIMMAX) kopf.lim = mit_hoehe([...xy(k.LIMMIN), ...xy(k.LIMMAX)]);
if (k.EXTMIN && k.EXTMAX) kopf.ext = [...xyz(k.EXTMIN), ...xyz(k.EXTMAX)];
zeile(kopf);

for (const l of db.tables?.LAYER?.entries ?? []) {
    let f = zahl(l.colorIndex, 7);
    // A layer in true colour has no index.
    const echt = f === 256 ? zahl(l.color, -1) : -1;
    if (f === 256) f = 7;
    if (l.off && f > 0) f = -f;
    zeile({ t: 'ebene', n: l.name ?? '', f, rgb: echt, lw: staerke(l.lineweight), lt: l.lineType ?? '', fl: (l.frozen ? 1 : 0) | (zahl(l.standardFlag) & 4) });
}

for (const t of db.tables?.LTYPE?.entries ?? [])
    zeile({ t: 'linientyp', n: t.name ?? '', s: (t.pattern ?? []).slice(0, 64).map((d) => zahl(d.elementLength)) });

const bloecke = db.tables?.BLOCK_RECORD?.entries ?? [];
const modell = bloecke.find((b) => (b.name ?? '').toUpperCase() === '*MODEL_SPACE');
const nachhandle = new Map(bloecke.map((b) => [b.handle, b]));
// The model, then every paper space, empty ones too, in the order of the tabs.
const blaetter = [...(db.objects?.LAYOUT ?? [])]
    .sort((a, b) => zahl(a.tabOrder) - zahl(b.tabOrder))
    .map((l) => [l, nachhandle.get(l.paperSpaceTableId)])
    .filter(([, b]) => b && b !== modell);
if (blaetter.length) {
    zeile({ t: 'layout', n: 'Modell', b: '' });
    for (const [l, b] of blaetter)
        zeile({ t: 'layout', n: l.layoutName || b.name, b: b.name });
}

elemente(modell ? modell.entities : db.entities);
for (const b of bloecke) {
    if (b === modell) continue;
    zeile({ t: 'block', n: b.name ?? '', x: zahl(b.basePoint?.x), y: zahl(b.basePoint?.y) });
    elemente(b.entities);
}
zeile({ t: 'ende' });
leeren();
lib.dwg_free(ergebnis.data);
