// Drives the delivered HTML output in headless Chromium: the navigation page's buttons, go-to field, zoom,
// printing of one and of all pages, the frame sized to the page's box, an item placed in millimetres, data
// shown as text, and no page error. Prints "ok" and ends with 0 when every check holds.
// Usage: node check_pages.mjs OUT (as written by web_sample_output), SCREENSHOT.png

import { chromium } from 'playwright-core';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [out, screenshot] = process.argv.slice(2);
const failures = [];
function check(what, ok, detail = '') {
    if (!ok) failures.push(`${what} ${detail}`);
}

const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--allow-file-access-from-files'],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 1400 } });
const prints = [];
// Printing is stubbed: each call is recorded with the window's address and name.
await context.exposeBinding('reportPrint', (source, name) => prints.push({ url: source.frame.url(), name }));
await context.addInitScript(() => { window.print = () => { window.reportPrint(window.name); }; });

const errors = [];
const dialogs = [];
const page = await context.newPage();
page.on('pageerror', (error) => errors.push(error.message));
page.on('dialog', async (dialog) => { dialogs.push(dialog.message()); await dialog.dismiss(); });

async function open(name) {
    await page.goto(pathToFileURL(path.join(out, 'data', 'h', name, `${name}.htm`)).href);
    await page.waitForLoadState('load');
}
const shown = () => page.textContent('#PAGINA');
const framePage = () => path.basename(new URL(page.frame({ name: 'DATOS' }).url()).pathname);
async function press(value) {
    await page.click(`input[value="${value}"]`);
    await page.waitForTimeout(100);
}
async function goTo(n) {
    await page.fill('#GOTOPAGE', String(n));
    await press(' Ir ');
}
// The frame's size once the page told it, in pixels.
async function frameSize() {
    await page.waitForFunction(() => document.getElementById('DATOS').style.width !== '');
    return page.evaluate(() => [parseFloat(document.getElementById('DATOS').style.width),
                                parseFloat(document.getElementById('DATOS').style.height)]);
}
const cm = (n) => n * 96 / 2.54;
const near = (a, b) => Math.abs(a - b) <= 2;

await open('Ventas');
check('first page shown', (await shown()) === 'Página 1 de 3', await shown());
const steps = [
    [' Anterior ', 'Página 1 de 3', 'P0000001.htm'],
    [' Siguiente ', 'Página 2 de 3', 'P0000002.htm'],
    [' Ultima ', 'Página 3 de 3', 'P0000003.htm'],
    [' Siguiente ', 'Página 3 de 3', 'P0000003.htm'],
    [' Primera ', 'Página 1 de 3', 'P0000001.htm'],
];
for (const [button, text, file] of steps) {
    await press(button);
    check(`after ${button}`, (await shown()) === text && framePage() === file, `${await shown()} ${framePage()}`);
}
for (const [n, text] of [[0, 'Página 1 de 3'], [4, 'Página 1 de 3'], [2, 'Página 2 de 3']]) {
    await goTo(n);
    check(`go to ${n}`, (await shown()) === text, await shown());
}
check('go to 2 loads its page', framePage() === 'P0000002.htm', framePage());

await press(' Primera ');
const [width, height] = await frameSize();
check('portrait frame sized to the box', near(width, cm(19.75)) && near(height, cm(28.70)), `${width}x${height}`);
const frame = page.frame({ name: 'DATOS' });
await frame.waitForSelector('text=Doce y medio');
const top = await frame.evaluate(() => {
    const item = [...document.querySelectorAll('p')].find((p) => p.textContent === 'Doce\u00a0y\u00a0medio');
    return item.getBoundingClientRect().top - document.getElementById('CUADRO').getBoundingClientRect().top;
});
check('TOP 12.5 lands 12.5 mm down', near(top, 12.5 * 96 / 25.4), String(top));
const script = await frame.evaluate(() => [...document.querySelectorAll('p')].map((p) => p.textContent));
check('data shown as text', script.includes("<script>alert('x')</script>"), JSON.stringify(script));
check('two blanks kept', script.includes('Total\u00a0\u00a0neto'), JSON.stringify(script));

for (const inc of ['-110']) {
    await page.evaluate((n) => Zoom(Number(n)), inc);
}
check('a zoom below 0 is refused', dialogs.includes('El porcentaje no puede ser menos que cero.'), JSON.stringify(dialogs));
check('the zoom stays', (await page.evaluate(() => document.getElementById('DivPagina').style.zoom)) === '100%');
await press(' Zoom + ');
check('SelActual shows 110%', (await page.evaluate(() => {
    const option = document.getElementById('SelActual');
    return option && option.selected ? option.textContent : '';
})) === '110%');
await page.selectOption('#zoomPorcentaje', { label: '50%' });
check("the list's 50%", (await page.evaluate(() => document.getElementById('DivPagina').style.zoom)) === '50%');
await page.selectOption('#zoomPorcentaje', { label: '100%' });

const popupPromise = page.waitForEvent('popup');
await press(' Imprimir ');
const popup = await popupPromise;
if (!popup.isClosed()) {
    await popup.waitForEvent('close', { timeout: 5000 }).catch(() => failures.push('the print window stays open'));
}
check("DoPrint(1) opens 'Imprimiendo', which prints its page",
      prints.length === 1 && prints[0].name === 'Imprimiendo' && prints[0].url.endsWith('P0000001.htm'),
      JSON.stringify(prints));

await press(' Imprimir Todas');
await page.waitForFunction(() => !document.getElementById('impTodas').disabled, null, { timeout: 5000 });
const mainPrints = prints.filter((print) => print.url.endsWith('Ventas.htm'));
check('DoPrint(2) prints once, after every frame', mainPrints.length === 1, JSON.stringify(prints));
check('the pages shown again', (await page.evaluate(() => document.getElementById('DivPagina').style.display)) === '');

await page.screenshot({ path: screenshot, fullPage: true });

await open('Apaisado');
const [wide, low] = await frameSize();
check('landscape frame sized to the box', near(wide, cm(28.70)) && near(low, cm(19.75)), `${wide}x${low}`);

check('no page error', errors.length === 0, JSON.stringify(errors));
check('no other dialog', dialogs.length === 1, JSON.stringify(dialogs));
await browser.close();
if (failures.length > 0) {
    console.log(failures.join('\n'));
    process.exit(1);
}
console.log('ok');
