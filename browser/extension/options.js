// The extension's one setting and a check of the connection to Ferry's host.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;
const status = document.getElementById("status");
// Both options are off until chosen.
const defaults = { takeOverDownloads: false, startAtOnce: false };

api.storage.local.get(defaults).then((stored) => {
  for (const name of Object.keys(defaults)) {
    const box = document.getElementById(name);
    box.checked = stored[name];
    box.addEventListener("change", () => api.storage.local.set({ [name]: box.checked }));
  }
});

document.getElementById("ping").addEventListener("click", async () => {
  status.textContent = "...";
  try {
    const reply = await api.runtime.sendNativeMessage("org.ferry.ferry", { type: "ping" });
    status.textContent = reply.type === "pong" ? `Ferry ${reply.version} answers.` : `Ferry: ${reply.error}`;
  } catch (error) {
    status.textContent = `The Ferry host could not be reached: ${error.message}`;
  }
});
