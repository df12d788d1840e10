#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format.
cd "$(dirname "$0")/.."
git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format --dry-run -Werror
