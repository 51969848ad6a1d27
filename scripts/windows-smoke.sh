#!/usr/bin/env bash
# Windows smoke test. Cross-builds the Windows bundle, the headless host and the
# lock probe, checks what the bundle exports and imports, then loads it under
# Wine and requires the host's report to be the Linux host's report on the Linux
# bundle; last, two Windows processes contend for the data folder's lock.
#   bash scripts/windows-smoke.sh [LINUX_BUILD_DIR] [WINDOWS_BUILD_DIR]
# LINUX_BUILD_DIR defaults to build/test when configured (as in CI), else
# build/release; WINDOWS_BUILD_DIR to build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."

linux_dir=${1:-}
if [ -z "$linux_dir" ]; then
    if [ -f build/test/CMakeCache.txt ]; then
        linux_dir=build/test
    else
        linux_dir=build/release
    fi
fi
win_dir=${2:-build/windows}

export QUILLON_JOBS=${QUILLON_JOBS:-$(nproc)}

bash scripts/build-win.sh "$win_dir" Quillon_VST3 quillon_host quillon_lockprobe

bash scripts/install-deps.sh wine64 wine

if [ ! -f "$linux_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$linux_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BUILD_TESTS=OFF
fi
cmake --build "$linux_dir" --target Quillon_VST3 quillon_host -j "$QUILLON_JOBS"

linux_dir=$(realpath -m "$linux_dir")
win_dir=$(realpath -m "$win_dir")
linux_bundle=$(find "$linux_dir/Quillon_artefacts" -mindepth 3 -maxdepth 3 -type d -name Quillon.vst3 | head -n 1)
linux_host=$linux_dir/tools/host/quillon-host
win_bundle=$win_dir/Quillon_artefacts/Release/VST3/Quillon.vst3
win_dll=$win_bundle/Contents/x86_64-win/Quillon.vst3
win_host=$win_dir/tools/host/quillon-host.exe
win_lockprobe=$win_dir/tools/lockprobe/quillon-lockprobe.exe

for file in "$linux_bundle" "$linux_host" "$win_dll" "$win_host" "$win_lockprobe"; do
    if [ ! -e "$file" ]; then
        echo "windows-smoke: missing build output ${file:-(Linux bundle)}" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-windows-smoke.XXXXXX")

# A fresh prefix; no display, no Mono or Gecko installers, no Wine chatter.
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

holder_pid=

cleanup ()
{
    if [ -n "$holder_pid" ]; then
        kill -KILL "$holder_pid" 2>/dev/null || true
    fi
    wineserver -k >/dev/null 2>&1 || true

    # The server leaves its socket folder, named after the prefix's device and
    # inode, in the system's temporary folder: removed with the prefix.
    if [ -d "$WINEPREFIX" ]; then
        local server_name
        server_name="server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$(stat -c %i "$WINEPREFIX")")"
        for server_dir in /tmp/.wine-"$(id -u)"/"$server_name" /tmp/wine-*/"$server_name"; do
            [ -d "$server_dir" ] || continue
            rm -rf "$server_dir"
            rmdir "$(dirname "$server_dir")" 2>/dev/null || true
        done
    fi

    rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0

pass ()
{
    echo "PASS $1"
    passed=$((passed + 1))
}

fail ()
{
    echo "FAIL $1"
    failed=$((failed + 1))
}

if ! timeout 300 wine wineboot -i >"$work/wineboot.log" 2>&1 || ! timeout 120 wineserver -w; then
    tail -n 20 "$work/wineboot.log"
    echo "windows-smoke: making a Wine prefix failed"
    echo "windows-smoke: 0 passed, 1 failed"
    exit 1
fi

system32=$WINEPREFIX/drive_c/windows/system32

# The bundle as a DAW sees it: the VST3 entry points, and no DLL that a user's
# machine lacks (the MinGW runtime is linked in).
objdump=x86_64-w64-mingw32-objdump
"$objdump" -p "$win_dll" > "$work/objdump.txt"

exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next } table && /^\t\[/ { print $3; next } table { table = 0 }' "$work/objdump.txt")
missing_exports=()
for symbol in GetPluginFactory InitDll ExitDll; do
    grep -qx "$symbol" <<<"$exports" || missing_exports+=("$symbol")
done
if [ ${#missing_exports[@]} -eq 0 ]; then
    pass "bundle exports GetPluginFactory, InitDll, ExitDll"
else
    fail "bundle does not export: ${missing_exports[*]}"
fi

imports=$(awk '/DLL Name:/ { print $3 }' "$work/objdump.txt" | sort -u)
bad_imports=()
for dll in $imports; do
    case "${dll,,}" in
        libstdc++-6.dll|libgcc_s_seh-1.dll|libwinpthread-1.dll)
            bad_imports+=("$dll (MinGW runtime)") ;;
        *)
            # Wine's system folder holds the Windows system DLLs.
            if ! find "$system32" -maxdepth 1 -iname "$dll" | grep -q .; then
                bad_imports+=("$dll (not a Windows system DLL)")
            fi ;;
    esac
done
if [ -z "$imports" ]; then
    fail "bundle imports nothing (objdump output not understood)"
elif [ ${#bad_imports[@]} -eq 0 ]; then
    pass "bundle imports Windows system DLLs only: $(echo $imports)"
else
    fail "bundle imports ${bad_imports[*]}"
fi

if x86_64-w64-mingw32-nm "$win_dll" 2>&1 | grep -q "no symbols" && ! grep -q '\.debug_' <(x86_64-w64-mingw32-objdump -h "$win_dll"); then
    pass "bundle is stripped ($(stat -c %s "$win_dll") bytes)"
else
    fail "bundle is not stripped"
fi

# The reports. JUCE's Windows VST3 host is given the DLL inside the bundle.
win_dll_path=$(wine winepath -w "$win_dll" 2>/dev/null | tr -d '\r')
mkdir -p "$work/linux" "$work/windows"

run_linux ()
{
    local out=$1
    shift
    (cd "$work/linux" && timeout 300 "$linux_host" "$linux_bundle" "$@") >"$work/$out" 2>"$work/$out.err"
}

run_windows ()
{
    local out=$1
    shift
    (cd "$work/windows" && timeout 300 wine "$win_host" "$win_dll_path" "$@") 2>"$work/$out.err" | tr -d '\r' >"$work/$out"
    return "${PIPESTATUS[0]}"
}

compare ()
{
    local what=$1 linux_out=$2 windows_out=$3
    if ! grep -q '^name: Quillon$' "$work/$linux_out" || ! grep -q '^param 0: ' "$work/$linux_out"; then
        fail "$what: the Linux report is not a report"
        head -n 20 "$work/$linux_out" "$work/$linux_out.err"
    elif diff -u "$work/$linux_out" "$work/$windows_out" >"$work/$what.diff"; then
        pass "$what: same report as on Linux ($(wc -l <"$work/$linux_out") lines)"
    else
        fail "$what: the report differs from the one on Linux"
        head -n 40 "$work/$what.diff"
        head -n 20 "$work/$windows_out.err"
    fi
}

report_args=(--all-params --programs --set 0=0.5 --set 12=1 --set 16=0.25 --param 0 --param 12 --param 16
             --save-state quillon.state --process)
restore_args=(--all-params --programs)

if run_linux linux-report.txt "${report_args[@]}" && run_windows windows-report.txt "${report_args[@]}"; then
    compare "identity, parameters, programs, state saved" linux-report.txt windows-report.txt

    # A project saved on one platform opens on the other: the host's state is the same bytes.
    if cmp -s "$work/linux/quillon.state" "$work/windows/quillon.state"; then
        pass "saved state: same bytes as on Linux ($(stat -c %s "$work/linux/quillon.state") bytes)"
    else
        fail "saved state: the bytes differ from the state saved on Linux"
        cmp "$work/linux/quillon.state" "$work/windows/quillon.state" || true
    fi

    # Each restores its own state, then the other platform's.
    cp "$work/linux/quillon.state" "$work/windows/linux.state"
    cp "$work/windows/quillon.state" "$work/linux/windows.state"
    if run_linux linux-restore.txt --restore-state quillon.state "${restore_args[@]}" \
        && run_windows windows-restore.txt --restore-state quillon.state "${restore_args[@]}" \
        && run_linux linux-restore-windows.txt --restore-state windows.state "${restore_args[@]}" \
        && run_windows windows-restore-linux.txt --restore-state linux.state "${restore_args[@]}"; then
        compare "state restored" linux-restore.txt windows-restore.txt
        compare "Linux state restored on Windows" linux-restore.txt windows-restore-linux.txt
        compare "Windows state restored on Linux" linux-restore.txt linux-restore-windows.txt
    else
        fail "restoring a saved state: a host failed"
        tail -n 20 "$work"/*restore*.err
    fi
else
    fail "loading the bundles: a host failed"
    tail -n 20 "$work/linux-report.txt.err" "$work/windows-report.txt.err"
fi

# The data folder's lock (storage/SystemFileLock's Windows branch) between Windows
# processes, each reaching the folder by another path: the holder by the C:
# drive, the others by the Z: drive's path to the same folder. Each step waits
# for a line of the probe or for a process to end, never for a fixed time.
lock_folder=$WINEPREFIX/drive_c/quillon-lock/PlugSettings
data_by_c='C:\quillon-lock\PlugSettings\Ph12_data.dat'
data_by_z="Z:${lock_folder//\//\\}\\Ph12_data.dat"
release_file=$WINEPREFIX/drive_c/quillon-lock/release
release_by_c='C:\quillon-lock\release'
mkdir -p "$lock_folder"

# True once the holder has printed a line starting with $1 (waits at most 60 s).
holder_says ()
{
    local tries=0
    until grep -q "^$1" "$work/holder.out"; do
        if ! kill -0 "$holder_pid" 2>/dev/null || [ $tries -ge 600 ]; then
            grep -q "^$1" "$work/holder.out"
            return
        fi
        tries=$((tries + 1))
        sleep 0.1
    done
}

# Starts a holder in the background; true once it holds the lock. The probe
# bounds its own waits (60 s), and the pid is the Windows process's own.
start_holder ()
{
    rm -f "$release_file"
    : >"$work/holder.out"
    wine "$win_lockprobe" hold "$data_by_c" "$release_by_c" 60 >"$work/holder.out" 2>"$work/holder.err" &
    holder_pid=$!
    holder_says held
}

# Waits for the holder to end, killed after 70 s; its exit code.
end_holder ()
{
    local status=0 tries=0
    while kill -0 "$holder_pid" 2>/dev/null && [ $tries -lt 700 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    if [ $tries -ge 700 ]; then
        kill -KILL "$holder_pid" 2>/dev/null || true
    fi
    wait "$holder_pid" 2>/dev/null || status=$?
    holder_pid=
    return $status
}

holder_output ()
{
    tr -d '\r' <"$work/holder.out" | xargs
}

# What a probe got, one word per lock; judged by its words, so its exit code is dropped.
probe ()
{
    timeout 120 wine "$win_lockprobe" try "$@" 2>"$work/probe.err" | tr -d '\r' | xargs || true
}

# Two instances in one host process: two locks on one folder exclude each other.
got=$(probe "$data_by_c" "$data_by_z")
if [ "$got" = "held busy" ]; then
    pass "lock: two locks in one process exclude each other (C: and Z: paths)"
else
    fail "lock: two locks in one process got: ${got:-nothing} (not: held busy)"
    cat "$work/probe.err"
fi

if start_holder; then
    got=$(probe "$data_by_z")
    if [ "$got" = busy ]; then
        pass "lock: another process finds the lock busy while a process holds it (C: and Z: paths)"
    else
        fail "lock: another process, while a process holds the lock, got: ${got:-nothing} (not: busy)"
        cat "$work/probe.err"
    fi

    # The holder releases the lock and stays: the lock is free while it still runs.
    touch "$release_file"
    if holder_says released; then
        got=$(probe "$data_by_z")
        if [ "$got" = held ]; then
            pass "lock: another process takes it once the holder has released it"
        else
            fail "lock: after the holder released it, another process got: ${got:-nothing} (not: held)"
        fi
    else
        fail "lock: the holder did not release the lock when told: $(holder_output)"
    fi
    rm -f "$release_file"
    end_holder || fail "lock: the holder ended with an error: $(holder_output)"
else
    fail "lock: the holder did not take the lock: $(holder_output)"
    cat "$work/holder.err"
    end_holder || true
fi

# A holder that dies (a crashed host) leaves nothing behind: the system releases its lock.
if start_holder; then
    # Bash's own "Killed" notice for its job goes with the kill's error output.
    { kill -KILL "$holder_pid"; end_holder; } 2>/dev/null || true
    got=$(probe "$data_by_z" --at-unload)
    if [ "$got" = held ]; then
        pass "lock: another process takes it once its holder has been killed"
    else
        fail "lock: after its holder was killed, another process got: ${got:-nothing} (not: held)"
    fi
else
    fail "lock: the holder did not take the lock: $(holder_output)"
    end_holder || true
fi

echo "windows-smoke: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
