// Reads the game's preference store out of the files IDBFS kept, with Debian's python3 sqlite3:
// the database and its write-ahead log together, as the game left them.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const kReader = `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(json.dumps({key: value for key, value in db.execute("SELECT key, value FROM preferences")}))
`;

// Returns the stored values by key, or null when no preference database was kept.
export function StoredPreferences(files, mount = '/data') {
  const database = Object.keys(files).find((name) => name.startsWith(`${mount}/`) && name.endsWith('.db'));
  if (!database) return null;
  const folder = mkdtempSync(path.join(tmpdir(), 'redoubt-web-prefs-'));
  try {
    for (const [name, bytes] of Object.entries(files)) {
      if (name.startsWith(database)) writeFileSync(path.join(folder, path.basename(name)), bytes);
    }
    const text = execFileSync('python3', ['-c', kReader, path.join(folder, path.basename(database))], { encoding: 'utf8' });
    return JSON.parse(text);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
