// The forms' answers: the program's own command line, in a module of its
// own that does not run the dialog (`createWwlocator` is the program's
// script). `ask(words)` runs `wwlocator WORDS...` and gives its exit status
// and what it printed, as the native program would.
export async function startAnswers(createWwlocator) {
  const printed = { out: [], err: [] };
  const module = await createWwlocator({
    noInitialRun: true,
    print: (line) => printed.out.push(line),
    printErr: (line) => printed.err.push(line),
    wwlWrite() {},
    wwlEnded() {},
  });
  const encoder = new TextEncoder();

  function ask(words) {
    printed.out = [];
    printed.err = [];
    // "-" would read queries from the standard input, which the page has not.
    if (words.length === 0 || words.includes("-"))
      return { status: 2, out: "", err: "" };
    const bytes = encoder.encode(words.join("\0"));
    const status = module.ccall("wwl_command_line", "number", ["array", "number"], [bytes, bytes.length]);
    return { status, out: printed.out.join("\n"), err: printed.err.join("\n") };
  }

  function askJson(words) {
    const answer = ask(["--json", ...words]);
    if (answer.status !== 0) return { error: answer.err.replace(/^wwlocator: /, "") };
    try {
      return { json: JSON.parse(answer.out) };
    } catch {
      return { error: answer.out };
    }
  }

  // What this build's command line takes beyond the plain queries: each
  // option is tried once on a query that it answers.
  const takes = (words) => ask(words).status === 0;
  const options = {
    bounds: takes(["--bounds", "--json", "FN31pr"]),
    geojson: takes(["--geojson", "FN31pr"]),
    contest: takes(["--contest", "--json", "FN31pr", "JN45ab"]),
    twelve: takes(["--precision", "12", "0", "0"]),
  };
  return { ask, askJson, options };
}

// The words of a field as a shell would split them; a field that the
// command line refuses as split is tried once more as one word (a pasted
// position with blanks in it, or one with a "-" of its own, which is then
// refused for what it is).
export function wordsOf(text) {
  const trimmed = text.trim();
  if (!trimmed) return [];
  return trimmed.split(/\s+/);
}

export function askField(answers, leading, text) {
  const words = wordsOf(text);
  if (words.length === 0) return null;
  let answer = answers.askJson([...leading, ...words]);
  if (answer.error !== undefined && words.length > 1) {
    const whole = answers.askJson([...leading, text.trim()]);
    if (!whole.error) answer = whole;
  }
  return answer;
}

// The rows of the forms' answers, as the page shows them (and its HTML as
// served, for the forms' first values).
export const centreText = (json) => `${json.latitude.toFixed(6)} ${json.longitude.toFixed(6)}`;

// The degrees, minutes and seconds line of the program's plain answer.
function dmsOf(answers, words) {
  const plain = answers.ask(words);
  return plain.status === 0 ? plain.out.split("\n")[1] ?? "" : "";
}

// `json`: the program's --json answer of the locator (with --bounds where
// this build takes it).
export function locatorRows(answers, text, json) {
  const rows = { centre: centreText(json), dms: dmsOf(answers, [text]) };
  if ("south" in json)
    rows.bounds = `${json.south.toFixed(6)} ${json.west.toFixed(6)}, ${json.north.toFixed(6)} ${json.east.toFixed(6)}`;
  return rows;
}

// `json`: the program's --json answer of FROM TO; `say(name)` a word of
// the page.
export function distanceRows(answers, from, to, json, say) {
  const rows = {
    distance: json.bearing_deg === null ? `${json.distance_km.toFixed(3)} km, ${say("samePoint")}`
      : `${json.distance_km.toFixed(3)} km, ${json.bearing_deg.toFixed(2)}°`,
  };
  if (json.long_path_km !== null && json.long_path_km !== undefined)
    rows.long = `${json.long_path_km.toFixed(3)} km, ${json.long_path_bearing_deg.toFixed(2)}°`;
  if (answers.options.contest) {
    const contest = answers.askJson(["--contest", from, to]);
    if (contest.json) rows.contest = `${contest.json.contest_km.toFixed(3)} km, ${contest.json.contest_points} ${say("points")}`;
  }
  return rows;
}
