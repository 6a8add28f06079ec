#!/usr/bin/env bash
# Lighthouse's scores of the gallery and every program's page as a phone loads them (its
# default mobile form factor and throttling) in Debian's Chromium, headless: builds the site with
# scripts/site.sh, serves it with the site's server and prints the table that docs/performance.md
# shows. The reports, the logs and the table (scores.md) stay in build/lighthouse/. The tests
# never run this.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh
source scripts/lib/site-server.sh

install_missing "${SERVER_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}" "${NODE_PACKAGES[@]}"
install_npm

out=build/lighthouse
rm -rf "$out"
step "building the site" "$out/site.log" scripts/site.sh build
step "installing Lighthouse (bench/lighthouse/)" "$out/npm.log" \
    npm ci --prefix bench/lighthouse --no-audit --no-fund

serve_site build/browser/site 0

# Headless and quiet, as the scripts start Chromium, but drawing as Chromium chooses: without a
# GPU it draws WebGL with SwiftShader all the same, and the tests' --use-angle=swiftshader makes
# the page's main thread block several times as long (docs/performance.md). Chromium's sandbox
# refuses to start as root.
flags="--headless=new $(node -p 'require("./scripts/lib/chromium-pipe.js").QuietFlags.join(" ")')"
if [ "$(id -u)" -eq 0 ]; then
    flags="--no-sandbox $flags"
fi

reports=()
mapfile -t pages < <(site_pages build/browser/site)
for page in gallery "${pages[@]}"; do
    url="$site_address$page.html"
    if [ "$page" = gallery ]; then
        url="$site_address"
    fi
    step "Lighthouse on $page" "$out/$page.log" \
        env CHROME_PATH=/usr/bin/chromium bench/lighthouse/node_modules/.bin/lighthouse "$url" \
        --chrome-flags="$flags" --output=json --output=html --output-path="$out/$page"
    reports+=("$page=$out/$page.report.json")
done

{
    echo "$(/usr/bin/chromium --version 2>/dev/null), headless; Node.js $(node --version)"
    node bench/lighthouse/scores.js "${reports[@]}"
} | tee "$out/scores.md"
