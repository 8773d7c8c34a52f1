// The extension's one setting and a check of the connection to Ferry's host.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;
const box = document.getElementById("takeOverDownloads");
const status = document.getElementById("status");

api.storage.local.get({ takeOverDownloads: false }).then(({ takeOverDownloads }) => {
  box.checked = takeOverDownloads;
});
box.addEventListener("change", () => api.storage.local.set({ takeOverDownloads: box.checked }));

document.getElementById("ping").addEventListener("click", async () => {
  status.textContent = "...";
  try {
    const reply = await api.runtime.sendNativeMessage("org.ferry.ferry", { type: "ping" });
    status.textContent = reply.type === "pong" ? `Ferry ${reply.version} answers.` : `Ferry: ${reply.error}`;
  } catch (error) {
    status.textContent = `The Ferry host could not be reached: ${error.message}`;
  }
});
