// Ferry's browser extension: hands addresses to the Ferry download manager through its
// native-messaging host "org.ferry.ferry". Runs as Chromium's service worker and as
// Firefox's background script; both give the promise-based API.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;

const HOST = "org.ferry.ferry";
const MENU_LINK = "ferry-link";
const MENU_SELECTION = "ferry-selection";
const MENU_PAGE = "ferry-page";
// Schemes that Ferry downloads; anything else (blob:, data:, file:) stays with the browser.
const FERRY_SCHEMES = ["http:", "https:", "ftp:"];
// Downloads that the browser makes itself after Ferry could not take them.
const leftToBrowser = new Set();

function isFerryUrl(text) {
  try {
    return FERRY_SCHEMES.includes(new URL(text).protocol);
  } catch {
    return false;
  }
}

// Shows the outcome on the toolbar button: a tick, or "!" with the reason as its title.
async function showOutcome(reply) {
  const failed = !reply || reply.type === "error";
  const title = failed ? `Ferry: ${reply ? reply.error : "no answer"}` : `Ferry: ${reply.count} address(es) handed over`;
  await api.action.setBadgeBackgroundColor({ color: failed ? "#b00020" : "#2e7d32" });
  await api.action.setBadgeText({ text: failed ? "!" : "\u2713" });
  await api.action.setTitle({ title });
}

// Sends one message to the host; the reply, or an error reply when the host cannot be reached.
async function send(message) {
  try {
    return await api.runtime.sendNativeMessage(HOST, message);
  } catch (error) {
    return { type: "error", error: `the Ferry host could not be reached (${error.message}); run "ferry --install-browser-integration"` };
  }
}

async function handOver(urls, referrer, comment) {
  const { startAtOnce } = await api.storage.local.get({ startAtOnce: false });
  const start = startAtOnce === true;
  const wanted = [...new Set(urls)].filter(isFerryUrl);
  if (wanted.length === 0) {
    const reply = { type: "error", error: "no address that Ferry can download" };
    await showOutcome(reply);
    return reply;
  }
  const reply = await send({ type: "add", urls: wanted, comment: comment ?? "", referrer: referrer ?? "", start });
  await showOutcome(reply);
  return reply;
}

// Runs in the page: the addresses of the links that the selection touches.
function linksInSelection() {
  const selection = globalThis.getSelection();
  const found = [];
  for (let i = 0; i < selection.rangeCount; ++i) {
    const range = selection.getRangeAt(i);
    const common = range.commonAncestorContainer;
    const container = common.nodeType === Node.ELEMENT_NODE ? common : common.parentElement;
    const around = container?.closest("a[href]");
    if (around) found.push(around.href);
    for (const link of container?.querySelectorAll("a[href]") ?? []) {
      if (range.intersectsNode(link)) found.push(link.href);
    }
  }
  return found;
}

// The addresses written as text in the selection, for pages that scripts may not enter.
function urlsInText(text) {
  return (text ?? "").match(/\b(?:https?|ftp):\/\/[^\s<>"']+/g) ?? [];
}

async function selectionLinks(info, tab) {
  try {
    const results = await api.scripting.executeScript({
      target: { tabId: tab.id, frameIds: [info.frameId ?? 0] },
      func: linksInSelection,
    });
    const links = results?.[0]?.result ?? [];
    if (links.length > 0) return links;
  } catch {
    // Restricted pages: fall back to the selected text.
  }
  return urlsInText(info.selectionText);
}

const ferry = {
  downloadLink: (url, pageUrl, title) => handOver([url], pageUrl, title),
  downloadPage: (pageUrl, title) => handOver([pageUrl], "", title),
  downloadSelection: async (info, tab) => handOver(await selectionLinks(info, tab), info.pageUrl, tab?.title),
  ping: () => send({ type: "ping" }),
};
globalThis.ferry = ferry;

// Made anew at each start: the entries of an earlier run are removed first (promise form,
// which Firefox's browser.* namespace requires).
async function createMenus() {
  await api.contextMenus.removeAll();
  api.contextMenus.create({ id: MENU_LINK, title: "Download with Ferry", contexts: ["link"] });
  api.contextMenus.create({ id: MENU_SELECTION, title: "Download all links in the selection with Ferry", contexts: ["selection"] });
  api.contextMenus.create({ id: MENU_PAGE, title: "Download this page with Ferry", contexts: ["page"] });
}

api.runtime.onInstalled.addListener(createMenus);
api.runtime.onStartup.addListener(createMenus);

api.contextMenus.onClicked.addListener((info, tab) => {
  if (info.menuItemId === MENU_LINK) ferry.downloadLink(info.linkUrl, info.pageUrl, tab?.title);
  else if (info.menuItemId === MENU_SELECTION) ferry.downloadSelection(info, tab);
  else if (info.menuItemId === MENU_PAGE) ferry.downloadPage(info.pageUrl, tab?.title);
});

api.action.onClicked.addListener(() => api.runtime.openOptionsPage());

// With "Hand every download to Ferry" on, the browser's own download is cancelled and its
// address goes to Ferry with the referring page; when Ferry cannot take it, the browser
// downloads it after all, so nothing is lost.
async function takeOver(item) {
  const { takeOverDownloads } = await api.storage.local.get({ takeOverDownloads: false });
  const url = item.finalUrl || item.url;
  if (!takeOverDownloads || !isFerryUrl(url)) return;
  if (leftToBrowser.delete(url)) return;
  await api.downloads.cancel(item.id).catch(() => {});
  await api.downloads.erase({ id: item.id }).catch(() => {});
  const reply = await handOver([url], item.referrer, "");
  if (reply.type === "error") {
    leftToBrowser.add(url);
    await api.downloads.download({ url });
  }
}

api.downloads.onCreated.addListener((item) => {
  takeOver(item);
});
