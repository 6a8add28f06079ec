// The four category scores of Lighthouse's JSON reports as one Markdown table, a row a page, on
// Lighthouse's own scale of 0 to 100, under a line that says what ran; below it, each weighed
// audit that kept a score under 100, and the audits Lighthouse could not run.
//   node scores.js NAME=REPORT.json...
// Fails, naming the page, on a report whose run went wrong, that lacks a score, or in which an
// audit that a score weighs could not run.
"use strict";

const fs = require("fs");

const Categories = [
    ["performance", "performance"],
    ["accessibility", "accessibility"],
    ["best-practices", "best practices"],
    ["seo", "SEO"],
];

const reports = process.argv.slice(2).map((argument) => {
    const [name, file] = argument.split("=");
    return { name, report: JSON.parse(fs.readFileSync(file, "utf8")) };
});

const faults = [];
const rows = [];
const shortfalls = [];
// Audit id to the pages on which Lighthouse could not run it.
const failed = new Map();
for (const { name, report } of reports) {
    if (report.runtimeError) faults.push(`${name}: ${report.runtimeError.message}`);
    const scores = Categories.map(([id]) => {
        const score = report.categories[id]?.score;
        if (typeof score !== "number") faults.push(`${name}: no ${id} score`);
        return typeof score === "number" ? Math.round(score * 100) : "-";
    });
    rows.push(`| ${name} | ${scores.join(" | ")} |`);

    const weighed = new Set();
    for (const [id, label] of Categories) {
        for (const ref of report.categories[id]?.auditRefs ?? []) {
            if (ref.weight === 0) continue;
            weighed.add(ref.id);
            const audit = report.audits[ref.id];
            if (audit.score !== null && audit.score < 1) {
                const value = audit.displayValue ? ` (${audit.displayValue})` : "";
                const score = Math.round(audit.score * 100);
                shortfalls.push(`- ${name}, ${label}: ${audit.title}${value}, ${score}`);
            }
        }
    }
    for (const audit of Object.values(report.audits)) {
        if (audit.scoreDisplayMode !== "error") continue;
        if (weighed.has(audit.id)) faults.push(`${name}: ${audit.id}: ${audit.errorMessage}`);
        failed.set(audit.id, [...(failed.get(audit.id) ?? []), name]);
    }
}

// What ran, from the first report: the version, the device it played and how it throttled.
const { lighthouseVersion, configSettings, environment } = reports[0].report;
console.log(
    `Lighthouse ${lighthouseVersion}, ${configSettings.formFactor}, ` +
        `${configSettings.throttlingMethod} throttling, benchmark index ${environment.benchmarkIndex}`,
);
console.log();
console.log(`| page | ${Categories.map(([, label]) => label).join(" | ")} |`);
console.log(`|---|${Categories.map(() => "---:").join("|")}|`);
rows.forEach((row) => console.log(row));
console.log();
console.log(
    shortfalls.length > 0 ? "Weighed audits under 100:" : "Every weighed audit scored 100.",
);
shortfalls.forEach((line) => console.log(line));
if (failed.size > 0) {
    console.log();
    console.log("Audits Lighthouse could not run, none of them weighed in a score:");
    for (const [id, pages] of failed) {
        const where = pages.length === reports.length ? "every page" : pages.join(", ");
        console.log(`- ${id}: ${where}`);
    }
}

if (faults.length > 0) {
    faults.forEach((fault) => console.error(fault));
    process.exit(1);
}
