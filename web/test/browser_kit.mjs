// What the browser tests share: Debian's Chromium from the PATH, headless,
// and the site served from 127.0.0.1.
import { execFileSync } from "node:child_process";

import { chromium } from "playwright-core";

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not on the PATH under this name
    }
  }
  throw new Error("no chromium on the PATH");
}

export const flags = ["--headless", "--disable-gpu", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--no-first-run"];
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");

export const launch = () => chromium.launch({ executablePath: chromiumPath(), args: flags, headless: true });
