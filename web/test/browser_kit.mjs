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

// A page of its own context at `address`; what the browser's console says is
// kept, and every request that would leave 127.0.0.1 is refused.
export async function openPage(browser, address, contextOptions = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...contextOptions });
  await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => route.abort());
  const page = await context.newPage();
  const messages = [];
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") messages.push(message.text());
  });
  page.on("pageerror", (error) => messages.push(error.message));
  await page.goto(address);
  return { context, page, messages };
}
