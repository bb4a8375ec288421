#!/usr/bin/env bash
# Installs what is missing, builds, and starts the label printing program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -x build/bin/BarLabel ]; then
  exec build/bin/BarLabel "$@"
else
  echo "Built the barcode component and the platform layer; the label program is not built yet."
fi
