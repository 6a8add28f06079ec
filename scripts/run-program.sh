#!/usr/bin/env bash
echo "no program yet" >&2
exit 1
