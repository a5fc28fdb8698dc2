// Where a widget of a scene file is on the page, laid out as the engine's canvas layout does: a
// root canvas at 1280x720 reference units scaled by the smaller of the two screen ratios, each
// RectTransform placed by its anchors, pivot, anchoredPosition and sizeDelta, with y up.
import { readFileSync } from 'node:fs';

const kReference = { x: 1280, y: 720 };

function Placement(object) {
  const rect = (object.components || []).find((component) => component.type === 'RectTransform') || {};
  return {
    anchorMin: rect.anchorMin || [0.5, 0.5],
    anchorMax: rect.anchorMax || [0.5, 0.5],
    pivot: rect.pivot || [0.5, 0.5],
    anchoredPosition: rect.anchoredPosition || [0, 0],
    sizeDelta: rect.sizeDelta || [100, 100],
  };
}

function Place(object, parent, scale) {
  const p = Placement(object);
  const min = [0, 1].map((i) => parent.min[i] + p.anchorMin[i] * parent.size[i]);
  const max = [0, 1].map((i) => parent.min[i] + p.anchorMax[i] * parent.size[i]);
  const size = [0, 1].map((i) => max[i] - min[i] + p.sizeDelta[i] * scale);
  const pivotAt = [0, 1].map((i) => min[i] + (max[i] - min[i]) * p.pivot[i] + p.anchoredPosition[i] * scale);
  return { min: [0, 1].map((i) => pivotAt[i] - size[i] * p.pivot[i]), size };
}

// The centre of the widget at PATH ("Canvas/AcceptButton") in page pixels of a canvas whose box
// on the page is `box` ({x, y, width, height}, y down as the page counts).
export function WidgetCentre(sceneFile, path, box) {
  const scene = JSON.parse(readFileSync(sceneFile, 'utf8'));
  const scale = Math.min(box.width / kReference.x, box.height / kReference.y);
  let rect = { min: [0, 0], size: [box.width, box.height] };
  let siblings = scene.objects;
  for (const name of path.split('/')) {
    const object = (siblings || []).find((candidate) => candidate.name === name);
    if (!object) throw new Error(`${sceneFile} has no ${path}`);
    // The root canvas fills the screen whatever its own RectTransform says.
    if (siblings !== scene.objects) rect = Place(object, rect, scale);
    siblings = object.children;
  }
  const centreUp = [rect.min[0] + rect.size[0] / 2, rect.min[1] + rect.size[1] / 2];
  return { x: box.x + centreUp[0], y: box.y + box.height - centreUp[1] };
}
