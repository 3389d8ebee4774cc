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
