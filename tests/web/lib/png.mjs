// Reads the PNG screenshots chromium writes (8-bit RGB or RGBA, not interlaced) so that a picture
// can be judged without an image library.
import { inflateSync } from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function Paeth(left, up, upLeft) {
  const guess = left + up - upLeft;
  const toLeft = Math.abs(guess - left);
  const toUp = Math.abs(guess - up);
  const toUpLeft = Math.abs(guess - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// Returns {width, height, channels, pixels} with the rows unfiltered.
export function DecodePng(file) {
  if (!file.subarray(0, 8).equals(kSignature)) throw new Error('not a PNG');
  let width = 0, height = 0, channels = 0;
  const compressed = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error(`unsupported PNG (depth ${depth}, colour ${colour})`);
    } else if (type === 'IDAT') {
      compressed.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const source = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = pixels.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? row[x - channels] : 0;
      const upLeft = x >= channels ? above[x - channels] : 0;
      const predicted = [0, left, above[x], (left + above[x]) >> 1, Paeth(left, above[x], upLeft)][filter];
      row[x] = (source[x] + predicted) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// How varied a picture is: a blank or single-colour frame has few colours and one that covers it.
export function PictureStats(png) {
  const counts = new Map();
  const total = png.width * png.height;
  for (let i = 0; i < total; i++) {
    const at = i * png.channels;
    const colour = (png.pixels[at] << 16) | (png.pixels[at + 1] << 8) | png.pixels[at + 2];
    counts.set(colour, (counts.get(colour) || 0) + 1);
  }
  const commonest = Math.max(...counts.values());
  return { distinctColours: counts.size, commonestShare: commonest / total };
}

// The share of pixels whose colour differs between two pictures of the same size.
export function ChangedShare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  const total = a.width * a.height;
  let changed = 0;
  for (let i = 0; i < total; i++) {
    for (let c = 0; c < 3; c++) {
      if (a.pixels[i * a.channels + c] !== b.pixels[i * b.channels + c]) {
        changed++;
        break;
      }
    }
  }
  return changed / total;
}
